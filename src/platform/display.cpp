#include "platform/display.h"

#include <algorithm>
#include <cstdio>
#include <cstdlib>
#include <cstring>

SDL_Surface* screen_front = nullptr;
SDL_Surface* screen_back = nullptr;
SDL_Surface* screen_saved = nullptr;
SDL_Surface* screen_black = nullptr;
SDL_Surface* fieldBackground = nullptr;
int pictureOffsetX = 0, pictureOffsetY = 0;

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

int FullScreenScale(int screenWidth, int screenHeight) {
    if (screenWidth <= 0 || screenHeight <= 0) return 1;
    const int fit = std::min(screenWidth / ScreenWidth, screenHeight / ScreenHeight);
    return std::max(1, std::min(fit, LargestWindow / ScreenWidth));
}

void FullScreenMode(int screenWidth, int screenHeight, int* modeWidth, int* modeHeight) {
    const int scale = FullScreenScale(screenWidth, screenHeight);
    *modeWidth = std::max(ScreenWidth, std::max(screenWidth, 0) / scale);
    *modeHeight = std::max(ScreenHeight, std::max(screenHeight, 0) / scale);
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

void DarkenScreenBack(int alpha) {
    if (!screen_black) return;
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
