// Stand-in until the frame pacer is in.
#include "shell/pacing.h"

GameClock gameClock;

void ResetGameClock(GameClock& clock, int framesPerSecond) {
    if (framesPerSecond < 1) framesPerSecond = 60;
    // Milliseconds per frame in 16.16 fixed point: 60 gives 1092266, which is 16 and 43690/65536.
    clock.msStep = static_cast<uint32_t>(65536000.0 / framesPerSecond);
    clock.msFraction = 0;
    clock.elapsedMs = 0;
}

void AdvanceGameClock(GameClock& clock) {
    uint32_t sum = clock.msFraction + clock.msStep;
    clock.elapsedMs += sum >> 16;
    // The carried fraction makes some 60 fps steps 17 ms, not 16.
    clock.msFraction = sum & 0xFFFF;
}
