// The game's font image: glyphs for codes 33 to 127 in columns of 32,
// top to bottom then left to right, magenta behind them.
#include "artgen.h"

void MakeFontImage() {
    Image img(24, 256);
    TextStyle st = PlainText();
    for (int code = 33; code <= 127; ++code) {
        int cell = code - 33;
        std::string one(1, char(code));
        // Drawn in a cell of its own: a descender's shadow stays out of the glyph below.
        Image glyph(8, 8);
        DrawText(glyph, 0, 0, one, st);
        Blit(img, glyph, (cell / 32) * 8, (cell % 32) * 8);
    }
    Emit("data/bmp", "engrave8.bmp", img);
}
