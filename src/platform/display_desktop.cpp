#include "platform/display.h"

#include "platform/read_file.h"

#include <cstdio>
#include <cstdlib>

void PrepareWindowScaling(int scale) {
    // The player's own choice in the environment wins (setenv does not overwrite).
    // Pixel art stays sharp when it is scaled up, not smoothed, in a window and
    // in full screen alike.
    setenv("SDL12COMPAT_SCALE_METHOD", "nearest", 0);
    if (getenv("SDL12COMPAT_WINDOW_SCALING")) return;
    // The desktop's size is known once the video has started; the library
    // reads the scaling only when the mode is set, so this is early enough.
    // The video is stopped again either way: the display set-up starts it
    // for good and reports what goes wrong then.
    int desktopWidth = 0, desktopHeight = 0;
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
    snprintf(text, sizeof text, "%d", FitWindowScale(scale, desktopWidth, desktopHeight));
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
        icon = SDL_LoadBMP(path);
    }
    if (!icon) return;
    SDL_SetColorKey(icon, SDL_SRCCOLORKEY, SDL_MapRGB(icon->format, 255, 0, 255));
    SDL_WM_SetIcon(icon, nullptr);
}

void EnterFullScreen() {
    if (screen_front && !(screen_front->flags & SDL_FULLSCREEN)) SDL_WM_ToggleFullScreen(screen_front);
}

int HandleDisplayKey(const SDL_Event& event) {
    if (event.type != SDL_KEYDOWN) return 0;
    SDLKey key = event.key.keysym.sym;
    if (key != SDLK_RETURN && key != SDLK_KP_ENTER) return 0;
    if ((event.key.keysym.mod & KMOD_ALT) == 0) return 0;
    if (screen_front) SDL_WM_ToggleFullScreen(screen_front);
    return 1;
}
