#pragma once
// A colour-keyed 16-bit picture drawn by copying the runs of pixels that are
// not the key, row by row. SDL's keyed blit tests every pixel of every
// picture in every frame; the runs are found once, when the pictures are
// loaded, and a frame only copies. What lands on the target is exactly what
// SDL_UpperBlit puts there.

#include <cstdint>

#include <SDL.h>

struct KeyedRun {
    uint16_t x;       // first pixel of the run in its row
    uint16_t length;  // pixels in it, at least 1
};

struct KeyedRuns {
    // The picture as it was when its runs were found; drawing checks it is
    // still so, and otherwise leaves the picture to SDL.
    const SDL_Surface* picture;
    const void* pixels;
    int w, h, pitch;
    Uint32 key;
    // The part of the picture whose runs these are (all of it, or one glyph
    // of a font): rows top to top + rows - 1, columns left to right - 1.
    int top, rows, left, right;
    // rows + 1 entries: picture row top + r's runs are runs[rowStart[r]] up to runs[rowStart[r + 1]]
    uint32_t* rowStart;
    KeyedRun* runs;
    // For a small part (a sprite, a glyph), the same runs again as byte
    // offsets from the part's top-left corner in the picture and in a
    // target of SmallRunsPitch bytes a row, as screen_back is. Drawn whole
    // there, each run is then two additions and a copy, where the rows'
    // bookkeeping would cost more than a short run's pixels. None otherwise.
    struct SmallRun {
        uint16_t from, to, length;
    } * small;
};

// The runs of a picture in memory that is 16 bits a pixel and colour keyed
// without alpha, in one allocation; none for any other picture, for no
// memory, or where pixels are not in memory.
KeyedRuns* MakeKeyedRuns(SDL_Surface* picture);
// The same for one part of the picture: drawing a part within it then goes
// over its runs alone (a glyph's, not those of the whole row of glyphs).
// None for an empty part or one that is not within the picture.
KeyedRuns* MakeKeyedRunsWithin(SDL_Surface* picture, const SDL_Rect& part);
void FreeKeyedRuns(KeyedRuns* runs);

// Whether runs still describe picture as it is, for drawing onto target:
// the same pixels, size, key and format.
bool KeyedRunsFit(const KeyedRuns* runs, const SDL_Surface* picture, const SDL_Surface* target);

// Draws the part of the picture (all of it when part is none) with its top
// left corner at (x, y) of the target, clipped by the target's clip
// rectangle, as SDL_UpperBlit does. With runs that do not fit the picture
// and the target (another format, a key or an alpha set since), or that are
// of a part that does not hold what is drawn, it is SDL_UpperBlit. Nothing happens when the picture or the
// target is missing.
void BlitKeyedRuns(const KeyedRuns* runs, SDL_Surface* picture, const SDL_Rect* part, SDL_Surface* target,
                   int x, int y);
// BlitKeyedRuns for runs the caller has found to fit the picture and the
// target (KeyedRunsFit), as a font does once for all its glyphs' runs.
void BlitFittedKeyedRuns(const KeyedRuns* runs, SDL_Surface* picture, const SDL_Rect* part,
                         SDL_Surface* target, int x, int y);
