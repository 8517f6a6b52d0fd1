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
// Covers screen_back with the background tile.
void DrawTitleBackground();
