#pragma once
// The fixed-width bitmap font: one image holding the glyphs of codes 33 and
// up in columns, and the rectangle of each code in it.

#include "platform/keyed_runs.h"

#include <SDL.h>

constexpr int FontCodes = 128;

struct Cffont {
    SDL_Surface* surface;        // the glyph image in the display format, colour keyed; owned
    SDL_Rect glyphs[FontCodes];  // source rectangle of each code
    int glyphWidth;              // also the advance per character
    int glyphHeight;
    KeyedRuns* runs;  // the glyph image's runs, owned; none draws through SDL
    // Each glyph's own runs, owned: drawing one goes over its runs alone,
    // not the whole row of glyphs'; none for a code without.
    KeyedRuns* glyphRuns[FontCodes];
};

// The program's 8x8 font from "./data/bmp/engrave8.bmp"; none when it could not be loaded.
extern Cffont* font;

// Loads the image, converts it to the display format, keys (red, green, blue)
// and builds the glyph table; none (with a message) on failure.
Cffont* CffontInit(const char* path, int glyphWidth, int glyphHeight, int red, int green, int blue);
// Fills glyphWidth, glyphHeight and the glyph table for an image of the given
// size, printing "w,h,imageWidth,imageHeight".
void CffontLayOutGlyphs(Cffont* face, int glyphWidth, int glyphHeight, int imageWidth, int imageHeight);
// Draws text with its first character's top-left corner at (x, y); blanks,
// control bytes and bytes of 128 and up advance without drawing. Always 0;
// with no font or no target nothing is drawn.
int CffontDraw(Cffont* face, const char* text, SDL_Surface* target, int x, int y);
// CffontDraw on a dark plate that runs a couple of pixels round the text's
// ink (leading and trailing blanks left out), so that small figures read
// over any picture. Nothing is drawn without a font or a target.
void CffontDrawPlated(Cffont* face, const char* text, SDL_Surface* target, int x, int y);
// Frees the image and the record.
void CffontFree(Cffont* face);
