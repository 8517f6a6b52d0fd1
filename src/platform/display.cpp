#include "platform/display.h"

#include <algorithm>
#include <cstdio>
#include <cstdlib>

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

void BlitAt(SDL_Surface* source, SDL_Surface* target, int x, int y) {
    if (!source || !target) return;
    SDL_Rect where = {ClampPosition(x), ClampPosition(y), 0, 0};
    SDL_BlitSurface(source, nullptr, target, &where);
}

void DarkenScreenBack(int alpha) {
    if (!screen_black) return;
    // Black laid on at full strength leaves black; SDL's blend takes its
    // slowest path for that one alpha, a fill is the same picture.
    if (alpha >= 255 && screen_back && screen_black->w >= screen_back->w && screen_black->h >= screen_back->h) {
        SDL_FillRect(screen_back, nullptr, SDL_MapRGB(screen_back->format, 0, 0, 0));
        return;
    }
    SDL_SetAlpha(screen_black, SDL_SRCALPHA, static_cast<Uint8>(alpha));
    BlitAt(screen_black, screen_back, 0, 0);
}
