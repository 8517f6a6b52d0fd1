/*
 * Drives a screen through its function pointers one frame at a time; a step may run another screen
 * inside it, so the loop keeps its state in locals and shares only quitRequested and the clock.
 */
#include "screens/screen.h"

#include "frame/pacing.h"
#include "input/events.h"
#include "settings/settings.h"
#include "sound/music.h"

namespace {

// How a frame ended: the close request after the events, or the step.
enum FrameEnd { FrameGoesOn, FrameClosed, FrameStepEnded };

FrameEnd RunFrame(const Screen& screen) {
    if (screen.events) {
        screen.events();
        // The flag is tested even when no new event came, so a close seen by an inner screen ends
        // its host here too.
        if (quitRequested) return FrameClosed;
    }
    if (!screen.step()) return FrameStepEnded;
    screen.draw();
    PresentFrame();
    if (screen.countsGameClock) AdvanceGameClock(gameClock);
    return FrameGoesOn;
}

}  // namespace

void PumpEvents() {
    int button, other;
    while (NextEvent(&button, &other))
        if (other == PlatformEventQuit) quitRequested = 1;
}

int RunScreen(const Screen& screen) {
    for (;;) {
        const FrameEnd end = RunFrame(screen);
        if (end != FrameGoesOn) return end == FrameStepEnded;
    }
}

void OpenScreen(const char* module) {
    LoadMusic(module);
    ResetFramePacer();
}

void BeginScreen() {
    StartMusic();
    ResetFramePacer();
    ResetGameClock(gameClock, settings.defaultFps);
}

void EnterScreen(const char* module) {
    LoadMusic(module);
    BeginScreen();
}
