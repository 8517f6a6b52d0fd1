// The BMP check before SDL's loader: whatever it lets through, SDL loads
// (or refuses) without harm and at no more than 4096 pixels a side.

#include "assets/bitmaps.h"

#include "fuzz_common.h"

#include <SDL.h>

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    const unsigned long long head = size < static_cast<size_t>(BmpHeaderBytes) ? size : BmpHeaderBytes;
    if (CheckBmpHeader(data, head, size) != 0) return 0;
    SDL_Surface* surface = SDL_LoadBMP_RW(SDL_RWFromConstMem(data, static_cast<int>(size)), 1);
    if (!surface) return 0;
    if (surface->w > BmpSideMax || surface->h > BmpSideMax) fuzz::Broken("a picture past 4096 pixels a side");
    SDL_FreeSurface(surface);
    return 0;
}
