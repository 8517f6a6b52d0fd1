/*
 * Cuts one font picture into a table of glyph rectangles and draws text from it byte by byte.
 * CffontInit loads and converts the picture, sets its colour key, lays out the glyphs and then
 * finds the runs, in that order: runs depend on the keyed pixels, and each glyph's runs on its
 * rectangle. CffontDraw looks up each byte in those tables, and CffontDrawPlated puts a dark plate
 * down first and then draws through it.
 */
#include "assets/font.h"

#include "assets/bitmaps.h"
#include "platform/display.h"

#include <climits>
#include <cstdio>
#include <cstdlib>

// Null means no font, which the draw functions and CffontFree take as nothing to do.
Cffont* font = nullptr;

namespace {

// ClampPosition is handed an int, so the value is first held to int's range; narrowing it directly
// could turn a far position into a near one.
Sint16 ClampPosition64(long long v) {
    return ClampPosition(v < INT_MIN ? INT_MIN : v > INT_MAX ? INT_MAX : static_cast<int>(v));
}

}  // namespace

// Glyphs run down each column of the picture, then on to the next, starting with code 33. With 8x8
// glyphs in an image 256 high, code 33 is at (0, 0), 64 at (0, 248) and 65 at (8, 0).
void CffontLayOutGlyphs(Cffont* face, int glyphWidth, int glyphHeight, int imageWidth, int imageHeight) {
    face->glyphWidth = glyphWidth;
    face->glyphHeight = glyphHeight;
    printf("%d,%d,%d,%d\n", glyphWidth, glyphHeight, imageWidth, imageHeight);

    // blankCell is both the column and the row of the cell given to codes without a glyph: at
    // width 8, x is 31 * 8 = 248. Widths not listed below keep these two values.
    int blankCell = 16;
    int lastCode = 129;
    if (glyphWidth == 8) {
        blankCell = 31;
        lastCode = 161;
    } else if (glyphWidth == 16) {
        blankCell = 15;
        lastCode = 129;
    } else if (glyphWidth == 32) {
        blankCell = 7;
        lastCode = 97;
    }

    // In 64 bits, so that no glyph size wraps a position around.
    const Sint16 blankX = ClampPosition64(static_cast<long long>(blankCell) * glyphWidth);
    const Sint16 blankY = ClampPosition64(static_cast<long long>(blankCell) * glyphHeight);
    long long cursorX = 0;
    long long cursorY = 0;
    for (int code = 0; code < FontCodes; code++) {
        SDL_Rect& glyph = face->glyphs[code];
        glyph.w = static_cast<Uint16>(glyphWidth);
        glyph.h = static_cast<Uint16>(glyphHeight);
        // Skipped codes do not move the cursor, which is why code 33 gets the first cell.
        if (code <= 32 || code > lastCode) {
            glyph.x = blankX;
            glyph.y = blankY;
            continue;
        }
        glyph.x = ClampPosition64(cursorX);
        glyph.y = ClampPosition64(cursorY);
        cursorY += glyphHeight;
        // A cell that only partly fits at the bottom is still used: height 20 with 8-high glyphs
        // gives rows 0, 8 and 16.
        if (cursorY >= imageHeight) {
            cursorY = 0;
            cursorX += glyphWidth;
        }
    }
}

Cffont* CffontInit(const char* path, int glyphWidth, int glyphHeight, int red, int green, int blue) {
    if (!path) path = "";
    SDL_Surface* image = LoadCheckedBmp(path);
    Cffont* result = static_cast<Cffont*>(calloc(1, sizeof(Cffont)));
    if (!result) {
        fprintf(stderr, "ERROR:no memory at CffontInit\n");
        if (image) SDL_FreeSurface(image);
        return nullptr;
    }
    // A glyph of no size has no place in the table; treat it like an unusable image.
    if (image && glyphWidth > 0 && glyphHeight > 0) result->surface = SDL_DisplayFormat(image);
    // No picture, a glyph size of zero or less and a failed conversion all end here, so a font
    // that is returned always has a surface.
    if (!result->surface) {
        fprintf(stderr, "ERROR:NO MEMORY or cant find %s at CffontInit\n", path);
        if (image) SDL_FreeSurface(image);
        free(result);
        return nullptr;
    }
    SDL_SetColorKey(result->surface, SDL_SRCCOLORKEY,
                    SDL_MapRGB(result->surface->format, static_cast<Uint8>(red), static_cast<Uint8>(green),
                               static_cast<Uint8>(blue)));
    CffontLayOutGlyphs(result, glyphWidth, glyphHeight, image->w, image->h);
    // The whole picture's runs stand in for a glyph that has none of its own, and serve
    // CffontDraw's test of whether runs fit the target.
    result->runs = MakeKeyedRuns(result->surface);
    // Codes up to 32 are never drawn, so their entries stay null.
    for (int code = 33; code < FontCodes; ++code)
        result->glyphRuns[code] = MakeKeyedRunsWithin(result->surface, result->glyphs[code]);
    SDL_FreeSurface(image);
    return result;
}

int CffontDraw(Cffont* face, const char* text, SDL_Surface* target, int x, int y) {
    if (!face || !face->surface || !text || !target) return 0;
    // Every glyph's runs are of the one image: if its runs fit, all of theirs do.
    const bool fits = KeyedRunsFit(face->runs, face->surface, target);
    // Read as unsigned, since a plain char above 127 could be negative and index before the
    // tables.
    for (const unsigned char* p = reinterpret_cast<const unsigned char*>(text); *p; p++) {
        // The advance is positive, so nothing after this point could be seen.
        if (x >= target->w) break;
        const unsigned code = *p;
        // Codes without a table entry, spaces and control characters draw nothing but still
        // advance x: at width 8, "A B" from x = 10 puts B at 26.
        if (code > 32 && code < FontCodes) {
            const KeyedRuns* own = face->glyphRuns[code];
            if (fits)
                BlitFittedKeyedRuns(own ? own : face->runs, face->surface, &face->glyphs[code], target, x, y);
            else
                BlitKeyedRuns(own ? own : face->runs, face->surface, &face->glyphs[code], target, x, y);
        }
        x += face->glyphWidth;
    }
    return 0;
}

void CffontDrawPlated(Cffont* face, const char* text, SDL_Surface* target, int x, int y) {
    if (!face || !face->surface || !text || !target) return;
    // first and end bracket the visible characters, so blanks at either side get no plate and an
    // all-blank text gets none at all.
    int first = 0, end = 0;
    for (int i = 0; text[i]; i++)
        if (static_cast<unsigned char>(text[i]) > ' ') end = i + 1;
    while (first < end && static_cast<unsigned char>(text[first]) <= ' ') first++;
    if (first < end) {
        // The ink and its shadow fill a glyph's first seven columns and all its rows.
        constexpr int Margin = 2;
        const int left = x + first * face->glyphWidth - Margin;
        // One is taken off because right is the last column itself, another for the glyph's empty
        // eighth column. For " AB " at x = 100 and width 8, first is 1 and end 3: left is 106,
        // right 124, the plate 19 wide.
        const int right = x + end * face->glyphWidth - 1 + Margin - 1;
        SDL_Rect plate = {ClampPosition(left), ClampPosition(y - Margin),
                          static_cast<Uint16>(right - left + 1),
                          static_cast<Uint16>(face->glyphHeight + 2 * Margin)};
        FillRectNoted(target, &plate, SDL_MapRGB(target->format, 16, 12, 26));
    }
    // The text comes after the plate, which would otherwise cover it, and keeps its own x, leading
    // blanks included.
    CffontDraw(face, text, target, x, y);
}

void CffontFree(Cffont* face) {
    if (!face) return;
    if (face->surface) SDL_FreeSurface(face->surface);
    FreeKeyedRuns(face->runs);
    // The table is walked whole, null entries included, before the memory that holds it is freed.
    for (KeyedRuns* runs : face->glyphRuns) FreeKeyedRuns(runs);
    free(face);
}
