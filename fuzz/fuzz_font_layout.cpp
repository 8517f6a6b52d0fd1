// The font's glyph table for any glyph and image size (four 32-bit numbers:
// glyph width and height, image width and height): no overflow, and every
// code gets the glyph size.

#include "assets/font.h"

#include "fuzz_common.h"

#include <cstring>

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    int32_t values[4] = {8, 8, 24, 256};
    memcpy(values, data, size < sizeof values ? size : sizeof values);
    Cffont laidOut{};
    CffontLayOutGlyphs(&laidOut, values[0], values[1], values[2], values[3]);
    for (const SDL_Rect& glyph : laidOut.glyphs)
        if (glyph.w != static_cast<Uint16>(values[0]) || glyph.h != static_cast<Uint16>(values[1]))
            fuzz::Broken("a glyph of another size");
    return 0;
}
