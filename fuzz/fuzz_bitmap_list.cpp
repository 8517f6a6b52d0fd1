// The bitmap list reader: any list loads without harm into a set of 256
// slots, with two small pictures of our own to be found under the prefix.

#include "assets/bitmaps.h"

#include "fuzz_common.h"

#include <SDL.h>

namespace {

// A 2x2 24-bit picture, bottom-up, magenta and blue.
const unsigned char TinyBmp[] = {
    'B', 'M', 70, 0, 0,  0, 0,   0, 0,   0,   54, 0, 0, 0, 40,   0,    0, 0,   2,    0,    0,   0, 2, 0,
    0,   0,   1,  0, 24, 0, 0,   0, 0,   0,   16, 0, 0, 0, 0x13, 0x0B, 0, 0,   0x13, 0x0B, 0,   0, 0, 0,
    0,   0,   0,  0, 0,  0, 255, 0, 255, 255, 0,  0, 0, 0, 255,  0,    0, 255, 255,  0,    255, 0, 0, 0,
};

}  // namespace

extern "C" int LLVMFuzzerInitialize(int*, char***) {
    fuzz::WriteScratch("a.bmp", TinyBmp, sizeof TinyBmp);
    fuzz::WriteScratch("b.bmp", TinyBmp, sizeof TinyBmp);
    return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    const std::string list = fuzz::WriteScratch("list.txt", data, size);
    CBmps* set = CBmpsInit(256);
    if (!set) return 0;
    if (CBmpsLoadFromFile(set, list.c_str(), fuzz::ScratchPrefix().c_str()) != 0)
        fuzz::Broken("a written list could not be read");
    SDL_Surface* target = SDL_CreateRGBSurface(SDL_SWSURFACE, 16, 16, 16, 0xF800, 0x07E0, 0x001F, 0);
    for (int slot = 0; slot < set->nums; ++slot)
        if (set->surfaces[slot]) CBmpsDraw(set, target, slot, 3, 4);
    SDL_FreeSurface(target);
    CBmpsFree(set);
    return 0;
}
