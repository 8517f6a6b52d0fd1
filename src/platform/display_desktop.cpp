#include "platform/display.h"

#include "platform/file_places.h"
#include "platform/read_file.h"

#include <cstdio>
#include <cstdlib>

namespace {

// The desktop's size as the video started, for the full screen.
int desktopWidth = 0, desktopHeight = 0;

}  // namespace

void PrepareWindowScaling(int scale, int fullScreen) {
    // The player's own choice in the environment wins (setenv does not overwrite).
    // Pixel art stays sharp when it is scaled up, not smoothed, in a window and
    // in full screen alike.
    setenv("SDL12COMPAT_SCALE_METHOD", "nearest", 0);
    // The desktop's size is known once the video has started; the library
    // reads the scaling only when the mode is set, so this is early enough.
    // The video is stopped again either way: the display set-up starts it
    // for good and reports what goes wrong then.
    desktopWidth = 0;
    desktopHeight = 0;
    const bool running = SDL_WasInit(SDL_INIT_VIDEO) != 0;
    if (SDL_InitSubSystem(SDL_INIT_VIDEO) == 0) {
        const SDL_VideoInfo* info = SDL_GetVideoInfo();
        if (info) {
            desktopWidth = info->current_w;
            desktopHeight = info->current_h;
        }
    }
    if (!running) SDL_QuitSubSystem(SDL_INIT_VIDEO);
    char text[16];
    const int windowScale = fullScreen ? FullScreenScale(desktopWidth, desktopHeight)
                                       : FitWindowScale(scale, desktopWidth, desktopHeight);
    snprintf(text, sizeof text, "%d", windowScale);
    setenv("SDL12COMPAT_WINDOW_SCALING", text, 0);
}

void SetWindowIcon() {
    SDL_WM_SetCaption("Delvo", "Delvo");
    // Kept for the whole run: the library may hold on to it until the window exists.
    static SDL_Surface* icon = nullptr;
    const char* const path = "./data/bmp/icon.bmp";
    // Only a regular file is handed to SDL, which would wait on a FIFO. (The
    // web's SDL reads nothing but its own streams, so it opens the file itself.)
    FILE* file = icon ? nullptr : OpenFileForReading(path, 1 << 20);
    if (file) {
        fclose(file);
        icon = SDL_LoadBMP(PlaceOf(path, PlaceForReading).c_str());
    }
    if (!icon) return;
    SDL_SetColorKey(icon, SDL_SRCCOLORKEY, SDL_MapRGB(icon->format, 255, 0, 255));
    SDL_WM_SetIcon(icon, nullptr);
}

void EnterFullScreen() {
    if (!screen_front || (screen_front->flags & SDL_FULLSCREEN)) return;
    // SDL's own full screen stretches 320x240 by whatever the screen allows
    // (2.25 on 720x720, uneven runs of pixels); a video mode the whole scale
    // enlarges to the screen keeps every pixel square.
    int width = 0, height = 0;
    FullScreenMode(desktopWidth, desktopHeight, &width, &height);
    // The window's mode, should the full screen's fail (a failed mode leaves no surface).
    const int windowWidth = screen_front->w, windowHeight = screen_front->h;
    const int bits = screen_front->format->BitsPerPixel;
    const Uint32 flags = screen_front->flags & SDL_HWSURFACE;
    SDL_Surface* full = SDL_SetVideoMode(width, height, bits, flags | SDL_FULLSCREEN);
    if (!full) {
        // As before: the library's own full screen of the window.
        full = SDL_SetVideoMode(windowWidth, windowHeight, bits, flags);
        if (full) SDL_WM_ToggleFullScreen(full);
        width = windowWidth;
        height = windowHeight;
    }
    screen_front = full;
    if (!full) return;
    pictureOffsetX = (width - ScreenWidth) / 2;
    pictureOffsetY = (height - ScreenHeight) / 2;
    SDL_FillRect(screen_front, nullptr, 0);
    SDL_Flip(screen_front);
    // A new display surface: its blit mapping is made now, not in a frame.
    if (screen_back) PrepareBlit(screen_back, screen_front);
}

int HandleDisplayKey(const SDL_Event& event) {
    if (event.type != SDL_KEYDOWN) return 0;
    SDLKey key = event.key.keysym.sym;
    if (key != SDLK_RETURN && key != SDLK_KP_ENTER) return 0;
    if ((event.key.keysym.mod & KMOD_ALT) == 0) return 0;
    if (!screen_front) return 1;
    if (screen_front->flags & SDL_FULLSCREEN)
        SDL_WM_ToggleFullScreen(screen_front);
    else
        EnterFullScreen();
    return 1;
}
