#include "render/backdrop.h"

#include "platform/display.h"

TitleBackdrop titleBackdrop = {0, 0, nullptr};

void ScrollTitleBackground() {
    SDL_Surface* tile = titleBackdrop.tile;
    if (!tile) return;
    if (--titleBackdrop.offsetX <= -tile->w) titleBackdrop.offsetX = 0;
    if (--titleBackdrop.offsetY <= -tile->h) titleBackdrop.offsetY = 0;
}

void DrawTitleBackground() {
    SDL_Surface* tile = titleBackdrop.tile;
    if (!tile || tile->w <= 0 || tile->h <= 0) return;
    for (int y = titleBackdrop.offsetY; y < ScreenHeight; y += tile->h)
        for (int x = titleBackdrop.offsetX; x < ScreenWidth; x += tile->w) BlitAt(tile, screen_back, x, y);
}
