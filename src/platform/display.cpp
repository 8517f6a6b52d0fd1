#include "platform/display.h"

#include "platform/pixel_copy.h"
#include "platform/surface_memory.h"

#include <algorithm>
#include <cstdio>
#include <cstdlib>
#include <cstring>

SDL_Surface* screen_front = nullptr;
SDL_Surface* screen_back = nullptr;
SDL_Surface* screen_saved = nullptr;
SDL_Surface* screen_black = nullptr;
SDL_Surface* fieldBackground = nullptr;

namespace {

// SDL makes no window wider or taller than this.
constexpr int LargestWindow = 16384;

}  // namespace

int FitWindowScale(int requested, int desktopWidth, int desktopHeight) {
    if (desktopWidth <= 0 || desktopHeight <= 0) {
        const bool possible = requested >= 1 && requested <= LargestWindow / ScreenWidth;
        return possible ? requested : 1;
    }
    // In 64 bits: a desktop size is whatever the library reports.
    const long long roomWidth = desktopWidth * 9LL / 10, roomHeight = desktopHeight * 9LL / 10;
    long long fit = std::min(roomWidth / ScreenWidth, roomHeight / ScreenHeight);
    fit = std::min<long long>(fit, LargestWindow / ScreenWidth);
    if (fit < 1) fit = 1;
    if (requested >= 1 && requested <= fit) return requested;
    return static_cast<int>(fit);
}

SDL_Surface* CScreenInit(int width, int height, int bitsPerPixel, Uint32 flags) {
    if (SDL_Init(SDL_INIT_VIDEO) < 0) {
        fprintf(stderr, "couldn't initialize SDL:%s\n", SDL_GetError());
        return nullptr;
    }
    static bool quitAtExit = false;
    if (!quitAtExit) {
        atexit(SDL_Quit);
        quitAtExit = true;
    }
    SetWindowIcon();
    SDL_Surface* screen = SDL_SetVideoMode(width, height, bitsPerPixel, flags);
    if (!screen) {
        fprintf(stderr, "couldn't set %dx%dx%d video mode: %s\n", width, height, bitsPerPixel,
                SDL_GetError());
        return nullptr;
    }
    SDL_ShowCursor(0);
    return screen;
}

SDL_Surface* CScreenInitDefault(int width, int height) {
    return CScreenInit(width, height, 16, 0);
}

SDL_Surface* CScreenInitDefaultHW(int width, int height) {
    return CScreenInit(width, height, 16, SDL_HWSURFACE | SDL_HWPALETTE);
}

SDL_Surface* CreateWorkSurface(int width, int height) {
    return SDL_CreateRGBSurface(SDL_HWSURFACE, width, height, 16, 0xF800, 0x07E0, 0x001F, 0);
}

namespace {

Uint8* DisplayPixelsAt(const SDL_Surface* display, int x, int y) {
    return static_cast<Uint8*>(display->pixels) + y * display->pitch + x * 2;
}

}  // namespace

SDL_Surface* CreateSurfaceOnDisplay(SDL_Surface* display, int x, int y) {
    if (!display || !display->pixels || SDL_MUSTLOCK(display) || (display->flags & SDL_HWSURFACE))
        return nullptr;
    const SDL_PixelFormat* f = display->format;
    if (!f || f->BitsPerPixel != 16 || f->Rmask != 0xF800 || f->Gmask != 0x07E0 || f->Bmask != 0x001F ||
        f->Amask != 0 || f->palette)
        return nullptr;
    if (x < 0 || y < 0 || x > display->w - ScreenWidth || y > display->h - ScreenHeight) return nullptr;
    return SDL_CreateRGBSurfaceFrom(DisplayPixelsAt(display, x, y), ScreenWidth, ScreenHeight, 16,
                                    display->pitch, 0xF800, 0x07E0, 0x001F, 0);
}

bool SurfaceIsOnDisplay(const SDL_Surface* surface, const SDL_Surface* display, int x, int y) {
    return surface && display && display->pixels && x >= 0 && y >= 0 && surface->pitch == display->pitch &&
           surface->pixels == DisplayPixelsAt(display, x, y);
}

void BlitAt(SDL_Surface* source, SDL_Surface* target, int x, int y) {
    if (!source || !target) return;
    SDL_Rect where = {ClampPosition(x), ClampPosition(y), 0, 0};
    SDL_BlitSurface(source, nullptr, target, &where);
}

void CopyWholeSurface(SDL_Surface* source, SDL_Surface* target) {
    if (!source || !target) return;
    const SDL_PixelFormat* a = source->format;
    const SDL_PixelFormat* b = target->format;
    const SDL_Rect& clip = target->clip_rect;
    const bool same = source->w == target->w && source->h == target->h &&
                      a->BitsPerPixel == b->BitsPerPixel && a->Rmask == b->Rmask && a->Gmask == b->Gmask &&
                      a->Bmask == b->Bmask && !a->palette && !b->palette &&
                      !(source->flags & (SDL_SRCCOLORKEY | SDL_SRCALPHA)) && clip.x == 0 && clip.y == 0 &&
                      clip.w == target->w && clip.h == target->h;
    if (!same) {
        BlitAt(source, target, 0, 0);
        return;
    }
    if (SDL_MUSTLOCK(source) && SDL_LockSurface(source) < 0) return;
    if (SDL_MUSTLOCK(target) && SDL_LockSurface(target) < 0) {
        if (SDL_MUSTLOCK(source)) SDL_UnlockSurface(source);
        return;
    }
    const size_t rowBytes = static_cast<size_t>(source->w) * a->BytesPerPixel;
    for (int y = 0; y < source->h; ++y)
        memcpy(static_cast<Uint8*>(target->pixels) + y * target->pitch,
               static_cast<const Uint8*>(source->pixels) + y * source->pitch, rowBytes);
    if (SDL_MUSTLOCK(target)) SDL_UnlockSurface(target);
    if (SDL_MUSTLOCK(source)) SDL_UnlockSurface(source);
}

void PrepareBlit(SDL_Surface* source, SDL_Surface* target) {
    if (!source || !target || source->w < 1 || source->h < 1) return;
    const SDL_Rect& clip = target->clip_rect;
    if (clip.w < 1 || clip.h < 1) return;
    const int bytes = target->format->BytesPerPixel;
    if (bytes < 1 || bytes > 4) return;
    Uint8 kept[4];
    auto pixel = [&]() {
        return static_cast<Uint8*>(target->pixels) + clip.y * target->pitch + clip.x * bytes;
    };
    if (SDL_MUSTLOCK(target) && SDL_LockSurface(target) < 0) return;
    memcpy(kept, pixel(), bytes);
    if (SDL_MUSTLOCK(target)) SDL_UnlockSurface(target);
    SDL_Rect one = {0, 0, 1, 1};
    SDL_Rect where = {clip.x, clip.y, 1, 1};
    SDL_UpperBlit(source, &one, target, &where);
    if (SDL_MUSTLOCK(target) && SDL_LockSurface(target) < 0) return;
    memcpy(pixel(), kept, bytes);
    if (SDL_MUSTLOCK(target)) SDL_UnlockSurface(target);
}

namespace {

bool Plain565(const SDL_Surface* s) {
    const SDL_PixelFormat* f = s->format;
    return s->pixels && !SDL_MUSTLOCK(s) && f->BitsPerPixel == 16 && f->Rmask == 0xF800 &&
           f->Gmask == 0x07E0 && f->Bmask == 0x001F && !f->palette && s->clip_rect.x == 0 &&
           s->clip_rect.y == 0 && s->clip_rect.w == s->w && s->clip_rect.h == s->h && (s->pitch & 3) == 0 &&
           (reinterpret_cast<uintptr_t>(s->pixels) & 3) == 0;
}

// Whether the darkening can be worked out here rather than blitted: both in
// memory, plain 5-6-5 of the frame's size, black laid on without a key.
bool CanDarkenHere(const SDL_Surface* from, const SDL_Surface* to) {
    return pixelsInMemory && screen_black && from && to && from->w == ScreenWidth &&
           from->h == ScreenHeight && to->w == ScreenWidth && to->h == ScreenHeight && Plain565(from) &&
           Plain565(to) && screen_black->w >= ScreenWidth && screen_black->h >= ScreenHeight &&
           !(screen_black->flags & SDL_SRCCOLORKEY);
}

// Every pixel of from, darkened, onto to; two pixels a word.
void DarkenPixels(const SDL_Surface* from, SDL_Surface* to, int alpha) {
    const Uint32 keep = 32 - (static_cast<Uint32>(alpha) >> 3);
    const Uint32 mask = 0x07E0F81Fu;
    for (int y = 0; y < ScreenHeight; ++y) {
        const PixelPair* in =
            reinterpret_cast<const PixelPair*>(static_cast<const Uint8*>(from->pixels) + y * from->pitch);
        PixelPair* out = reinterpret_cast<PixelPair*>(static_cast<Uint8*>(to->pixels) + y * to->pitch);
        for (int x = 0; x < ScreenWidth / 2; ++x) {
            const Uint32 two = in[x];
            // Each pixel spread so that its components have room to be multiplied.
            Uint32 low = ((two & 0xFFFF) | two << 16) & mask;
            Uint32 high = ((two >> 16) | (two & 0xFFFF0000u)) & mask;
            low = ((low * keep) >> 5) & mask;
            high = ((high * keep) >> 5) & mask;
            out[x] = ((low | low >> 16) & 0xFFFF) | (high | high >> 16) << 16;
        }
    }
}

}  // namespace

void DrawDarkenedSavedFrame(int alpha) {
    if (alpha >= 0 && alpha < 255 && CanDarkenHere(screen_saved, screen_back)) {
        DarkenPixels(screen_saved, screen_back, alpha);
        return;
    }
    BlitAt(screen_saved, screen_back, 0, 0);
    DarkenScreenBack(alpha);
}

void DarkenScreenBack(int alpha) {
    if (!screen_black) return;
    if (alpha >= 0 && alpha < 255 && CanDarkenHere(screen_back, screen_back)) {
        DarkenPixels(screen_back, screen_back, alpha);
        return;
    }
    // Black laid on at full strength leaves black; SDL's blend takes its
    // slowest path for that one alpha, a fill is the same picture.
    if (alpha >= 255 && screen_back && screen_black->w >= screen_back->w &&
        screen_black->h >= screen_back->h) {
        SDL_FillRect(screen_back, nullptr, SDL_MapRGB(screen_back->format, 0, 0, 0));
        return;
    }
    SDL_SetAlpha(screen_black, SDL_SRCALPHA, static_cast<Uint8>(alpha));
    BlitAt(screen_black, screen_back, 0, 0);
}
