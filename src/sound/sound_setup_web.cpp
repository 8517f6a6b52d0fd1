// The web's sound set-up: libmikmod's SDL driver alone (the library is built
// with no other), mixing into the browser's audio, which the page starts on
// the player's first key or click.

#include "sound/music.h"

#include <cstdio>

#include <SDL.h>
#include <mikmod.h>

void InitSound() {
    puts("register all the drivers");
    RegisterSoundDriver(&drv_sdl);
    puts("register MOD loader");
    RegisterModuleLoader(&load_mod);
    RegisterModuleLoader(&load_s3m);
    puts("initialize the library");
    // The display code starts SDL for video alone; the SDL driver needs its audio too.
    if (!SDL_WasInit(SDL_INIT_AUDIO)) SDL_InitSubSystem(SDL_INIT_AUDIO);
    StartSoundLibrary(MikMod_DriverFromAlias("sdl"), "");
}

void CloseSoundLibrary() {
    // As on the desktop: the device stops before the library closes, so that
    // no mixing callback waits on libmikmod's lock while it shuts down.
    if (SDL_WasInit(SDL_INIT_AUDIO)) SDL_CloseAudio();
    MikMod_Exit();
}
