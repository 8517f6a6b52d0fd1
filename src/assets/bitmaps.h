#pragma once
// Numbered bitmap sets: every sprite of the game sits in a slot of one of
// five sets, filled from list files at start-up and drawn by slot number.

#include "platform/keyed_runs.h"

#include <SDL.h>

struct CBmps {
    int next;                // slot the next CBmpsLoadNext fills
    SDL_Surface** surfaces;  // nums slots, owned; an empty slot holds none
    int nums;                // number of slots, fixed at creation
    // nums slots, owned: each keyed picture's runs once CBmpsMakeRuns has
    // found them; a picture without draws through SDL.
    KeyedRuns** runs;
};

// The program's sets: created by StartUp, filled by LoadAssets, freed by ShutDown.
extern CBmps* blockBitmaps;   // 256 slots, "./data/bmp/blockbg.txt"
extern CBmps* charaBitmaps;   // 256 slots, "./data/bmp/charabg.txt"
extern CBmps* otherBitmaps;   // 256 slots, "./data/bmp/otherbg.txt"
extern CBmps* playerBitmaps;  // 256 slots, "player.txt" in the player directory
extern CBmps* pauseBitmaps;   // 1 slot, "./data/bmp/pause.bmp"

// Pictures wider or taller than this are refused before they are loaded.
constexpr int BmpSideMax = 4096;
// Bytes of the start of a BMP file that CheckBmpHeader looks at, at most.
constexpr int BmpHeaderBytes = 14 + 124 + 12;

// Whether the first bytes of a BMP file (size of them, up to
// BmpHeaderBytes) describe a picture SDL's loader can take within the file's
// fileSize bytes: a 12-byte core header or a 40-byte or larger info header,
// 1, 4, 8, 16, 24 or 32 bits, uncompressed, run-length or 16/32-bit colour
// masks, at most BmpSideMax on each side, bottom-up or top-down, and (when
// uncompressed) every row, padded to 4 bytes, within the file. 0 when it
// does, -1 when not. Sizes are computed in 64 bits.
int CheckBmpHeader(const unsigned char* bytes, unsigned long long size, unsigned long long fileSize);

// SDL_LoadBMP for the bitmap sets and the font, refusing (none) a picture
// CheckBmpHeader refuses before any pixel memory is taken.
SDL_Surface* LoadCheckedBmp(const char* path);

// A set of nums empty slots; none for a negative nums or no memory.
CBmps* CBmpsInit(int nums);
// Loads the BMP at path into slot: 0, or -1 (with a message unless there is no set).
int CBmpsLoad(CBmps* set, const char* path, int slot);
// Loads path into slot next, then keys magenta on every filled slot.
int CBmpsLoadNext(CBmps* set, const char* path);
// Loads every "slot file [nokey]" line of a list, file names after prefix:
// 0 when the list was read to its end, -1 with no set or no list.
int CBmpsLoadFromFile(CBmps* set, const char* listPath, const char* prefix);
// Converts every filled slot to the display format: 0, or -1 if any failed.
int CBmpsConvert(CBmps* set);
// Sets the colour key of every filled slot: 0.
int CBmpsSetColorKey(CBmps* set, int red, int green, int blue);
// Draws the whole bitmap of slot with its top-left corner at (x, y) of target,
// clipped: 0, or -1 when there is no such filled slot.
int CBmpsDraw(CBmps* set, SDL_Surface* target, int slot, int x, int y);
// Finds the runs of every keyed picture in the set (again), for drawing
// without testing each pixel; done once the pictures are loaded, converted
// and keyed. Returns -1 when there is no set.
int CBmpsMakeRuns(CBmps* set);
// The runs of a slot, or none.
const KeyedRuns* CBmpsRuns(const CBmps* set, int slot);
// Frees every surface, the slots and the set: 0.
int CBmpsFree(CBmps* set);
