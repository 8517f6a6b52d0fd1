// The desktop's sound set-up: libmikmod's SDL driver, which mixes on SDL's
// audio thread at the device's own pace, so the frame loop never waits for the
// sound card (the PulseAudio and ALSA drivers block inside MikMod_Update).
// SOUND_DRIVER names another driver alias to force it.

#include "sound/music.h"

#include "settings/settings.h"

#include <cerrno>
#include <cstdio>
#include <cstring>
#include <string>

#include <dirent.h>
#include <fcntl.h>
#include <unistd.h>

#include <SDL.h>
#include <mikmod.h>

namespace {

// Whether the folder holds a playback device ("pcmC0D0p") that opens, or is
// only busy with another program: libmikmod's ALSA driver aborts the
// program when it cannot open one.
bool AlsaPlaybackDevice(const char* folder) {
    DIR* dir = opendir(folder);
    if (!dir) return false;
    bool found = false;
    while (const dirent* entry = readdir(dir)) {
        const char* name = entry->d_name;
        const size_t length = strlen(name);
        if (length < 5 || strncmp(name, "pcm", 3) != 0 || name[length - 1] != 'p') continue;
        const int fd = open((std::string(folder) + "/" + name).c_str(), O_WRONLY | O_NONBLOCK);
        found = fd >= 0 || errno == EBUSY;
        if (fd >= 0) close(fd);
        if (found) break;
    }
    closedir(dir);
    return found;
}

}  // namespace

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
    // so without an ALSA playback device the default is used instead.
    if (device == MikMod_DriverFromAlias("alsa") && !AlsaPlaybackDevice(alsaDeviceFolder)) device = sdl;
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
