// soundbench: a 60 frames per second loop like the game's, with the game
// music playing and an effect every few frames, through the game's own sound
// set-up (InitSound: SDL's driver unless SOUND_DRIVER says otherwise).
//   soundbench [seconds] [driver alias]      run from the run folder
// Reports the frames per second kept, the slowest frame's work and the time
// spent in UpdateMusic. SDL_AUDIODRIVER=disk or dummy stand in for a sound card.

#include "settings/settings.h"
#include "sound/effects.h"
#include "sound/music.h"

#include <sys/time.h>
#include <algorithm>
#include <cstdio>
#include <cstdlib>
#include <cstring>

#include <SDL.h>
#include <mikmod.h>

namespace {

unsigned long long Micros() {
    timeval now;
    gettimeofday(&now, nullptr);
    return now.tv_sec * 1000000ULL + now.tv_usec;
}

}  // namespace

int main(int argc, char** argv) {
    double seconds = argc > 1 ? std::atof(argv[1]) : 10.0;
    ResetSettings();
    if (argc > 2) std::snprintf(settings.soundDriver, sizeof settings.soundDriver, "%s", argv[2]);

    // As the game does: video first, then the sound.
    if (SDL_Init(SDL_INIT_VIDEO) < 0) {
        std::fprintf(stderr, "soundbench: %s\n", SDL_GetError());
        return 1;
    }
    SDL_Surface* screen = SDL_SetVideoMode(320, 240, 16, SDL_SWSURFACE);
    InitSound();
    std::printf("driver: %s\n", md_driver ? md_driver->Name : "none");
    LoadSoundEffects();
    LoadMusicList();
    SetVolume(75);
    LoadMusic(gameModule);
    StartMusic();

    const unsigned long long frameMicros = 16666;
    const int frames = int(seconds * 60);
    unsigned long long start = Micros(), deadline = start, worstWork = 0, musicMicros = 0, worstMusic = 0;
    int lateFrames = 0;
    for (int frame = 0; frame < frames; ++frame) {
        unsigned long long begin = Micros();
        SDL_Event event;
        while (SDL_PollEvent(&event)) {
        }
        if (screen) {
            SDL_FillRect(screen, nullptr, SDL_MapRGB(screen->format, frame & 0xFF, 40, 80));
            SDL_UpdateRect(screen, 0, 0, 320, 240);
        }
        if (frame % 12 == 0) PlaySoundEffect(digSound);
        if (frame % 90 == 45) PlaySoundEffect(vanishSound);
        unsigned long long beforeMusic = Micros();
        UpdateMusic();
        unsigned long long music = Micros() - beforeMusic;
        musicMicros += music;
        worstMusic = std::max(worstMusic, music);
        worstWork = std::max(worstWork, Micros() - begin);
        // The game's pacer: a fixed schedule, spinning until each deadline.
        deadline += frameMicros;
        if (Micros() > deadline) ++lateFrames;
        while (Micros() < deadline) {
        }
    }
    double elapsed = (Micros() - start) / 1e6;
    std::printf("frames: %d in %.3f s = %.2f frames per second\n", frames, elapsed, frames / elapsed);
    std::printf("frames that ended past their deadline: %d\n", lateFrames);
    std::printf("slowest frame's work: %.3f ms; UpdateMusic: %.3f ms a frame on average, %.3f ms at most\n",
                worstWork / 1000.0, musicMicros / 1000.0 / frames, worstMusic / 1000.0);
    std::printf("music still playing: %s\n", Player_Active() ? "yes" : "no");

    StopMusic();
    FreeMusicList();
    FreeSoundEffects();
    CloseSoundLibrary();
    SDL_Quit();
    return 0;
}
