#pragma once
// The diagonally scrolling tiled background behind the title, ranking and
// name-entry screens.

#include <SDL.h>

// Its offsets carry on from one screen to the next.
struct TitleBackdrop {
    int offsetX;  // -(tile width) < offsetX <= 0
    int offsetY;
    SDL_Surface* tile;  // TitleTileSlot of charaBitmaps, not owned
};

extern TitleBackdrop titleBackdrop;

// One pixel up and one left, wrapping at the tile's size.
void ScrollTitleBackground();
// Covers screen_back with the background tile: an opaque tile row by row,
// each screen row whole copies of one turned tile row; the same picture as
// blitting it tile by tile, which any other tile still is.
void DrawTitleBackground();
void DrawTitleBackgroundTileByTile();
