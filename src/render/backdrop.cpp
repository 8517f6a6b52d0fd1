#include "render/backdrop.h"

#include "platform/display.h"
#include "platform/pixel_copy.h"
#include "platform/surface_memory.h"

TitleBackdrop titleBackdrop = {0, 0, nullptr};

namespace {

// The widest and tallest tile laid without SDL's blits.
constexpr int LaidTileSize = 64;

// Whether the tile can be laid row by row here: both in memory and plain,
// the tile opaque and small, screen_back unclipped, the offsets within a tile.
bool CanLayTiles(const SDL_Surface* tile) {
    if (!pixelsInMemory || !screen_back || tile->w > LaidTileSize || tile->h > LaidTileSize) return false;
    if ((tile->flags & (SDL_SRCCOLORKEY | SDL_SRCALPHA | SDL_RLEACCEL)) || !IsPlain565(tile) ||
        !IsPlain565(screen_back))
        return false;
    const SDL_Rect& clip = screen_back->clip_rect;
    if (screen_back->w != ScreenWidth || screen_back->h != ScreenHeight || clip.x != 0 || clip.y != 0 ||
        clip.w != ScreenWidth || clip.h != ScreenHeight)
        return false;
    const TitleBackdrop& b = titleBackdrop;
    return b.offsetX <= 0 && b.offsetX > -tile->w && b.offsetY <= 0 && b.offsetY > -tile->h;
}

// The tile with its columns turned so that each row starts where screen x 0
// falls in it: every screen row is then whole copies of one of its rows.
alignas(4) Uint16 turned[LaidTileSize][LaidTileSize];

void LayTiles(const SDL_Surface* tile) {
    const int w = tile->w, h = tile->h;
    const int phase = -titleBackdrop.offsetX;  // the tile column at screen x 0
    for (int ty = 0; ty < h; ++ty) {
        const Uint16* row =
            reinterpret_cast<const Uint16*>(static_cast<const Uint8*>(tile->pixels) + ty * tile->pitch);
        CopyPixels16(turned[ty], row + phase, w - phase);
        CopyPixels16(turned[ty] + w - phase, row, phase);
    }
    const int stride = screen_back->pitch / static_cast<int>(sizeof(Uint16));
    Uint16* to = static_cast<Uint16*>(screen_back->pixels);
    for (int y = 0, ty = -titleBackdrop.offsetY; y < ScreenHeight; ++y, to += stride) {
        const Uint16* from = turned[ty];
        int x = 0;
        for (; x + w <= ScreenWidth; x += w) CopyPixels16(to + x, from, w);
        CopyPixels16(to + x, from, ScreenWidth - x);
        if (++ty == h) ty = 0;
    }
    NoteDrawnAll(screen_back);
}

}  // namespace

void ScrollTitleBackground() {
    SDL_Surface* tile = titleBackdrop.tile;
    if (!tile) return;
    if (--titleBackdrop.offsetX <= -tile->w) titleBackdrop.offsetX = 0;
    if (--titleBackdrop.offsetY <= -tile->h) titleBackdrop.offsetY = 0;
}

void DrawTitleBackground() {
    SDL_Surface* tile = titleBackdrop.tile;
    if (!tile || tile->w <= 0 || tile->h <= 0) return;
    if (CanLayTiles(tile)) {
        LayTiles(tile);
        return;
    }
    DrawTitleBackgroundTileByTile();
}

void DrawTitleBackgroundTileByTile() {
    SDL_Surface* tile = titleBackdrop.tile;
    if (!tile || tile->w <= 0 || tile->h <= 0) return;
    for (int y = titleBackdrop.offsetY; y < ScreenHeight; y += tile->h)
        for (int x = titleBackdrop.offsetX; x < ScreenWidth; x += tile->w) BlitAt(tile, screen_back, x, y);
}
