// The desktop's sound set-up: libmikmod's SDL driver, which mixes on SDL's
// audio thread at the device's own pace, so the frame loop never waits for the
// sound card (the PulseAudio and ALSA drivers block inside MikMod_Update).
// SOUND_DRIVER names another driver alias to force it.

#include "sound/music.h"

#include "settings/settings.h"

#include <unistd.h>
#include <cstdio>

#include <SDL.h>
#include <mikmod.h>

void InitSound() {
    puts("register all the drivers");
    RegisterSoundDriver(&drv_sdl);
#if !DELVO_NO_PULSEAUDIO  // not in the handheld releases, whose libmikmod is linked in
    RegisterSoundDriver(&drv_pulseaudio);
#endif
    RegisterSoundDriver(&drv_alsa);
    RegisterSoundDriver(&drv_oss);
    RegisterSoundDriver(&drv_nos);
    RegisterSoundDriver(&drv_wav);
    puts("register MOD loader");
    RegisterModuleLoader(&load_mod);
    RegisterModuleLoader(&load_s3m);
    puts("initialize the library");

    int sdl = MikMod_DriverFromAlias("sdl");
    int device = settings.soundDriver[0] ? MikMod_DriverFromAlias(settings.soundDriver) : 0;
    if (device <= 0) device = sdl;  // no alias, or one libmikmod does not know
    // libmikmod's ALSA driver aborts the program when it cannot open a device,
    // so without any ALSA device the default is used instead.
    if (device == MikMod_DriverFromAlias("alsa") && access("/dev/snd", F_OK) != 0) device = sdl;
    // The display code starts SDL for video alone; the SDL driver needs its audio too.
    if (device == sdl && !SDL_WasInit(SDL_INIT_AUDIO)) SDL_InitSubSystem(SDL_INIT_AUDIO);
    StartSoundLibrary(device, "");
}

void CloseSoundLibrary() {
    // SDL's audio thread takes libmikmod's lock inside the mixing callback,
    // while MikMod_Exit holds that lock and waits for the audio lock to close
    // the device: stopping the device first, outside libmikmod, cannot
    // deadlock. The SDL driver's own close then finds it closed already.
    if (SDL_WasInit(SDL_INIT_AUDIO)) SDL_CloseAudio();
    MikMod_Exit();
}
