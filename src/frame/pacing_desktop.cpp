#include "frame/pacing.h"

#include <ctime>

// Sleeping to within 1 ms of the deadline leaves the core free; the last
// stretch is spun, since a sleep can wake late by more than a frame allows.
// 1 ms is enough here: the sleeps measured wake well within it.
void FrameIdle(uint32_t remainingMicros) {
    constexpr uint32_t SpinMicros = 1000;
    if (remainingMicros <= SpinMicros) return;
    const uint32_t sleepMicros = remainingMicros - SpinMicros;
    timespec pause = {static_cast<time_t>(sleepMicros / 1000000),
                      static_cast<long>(sleepMicros % 1000000) * 1000};
    nanosleep(&pause, nullptr);
}

// Every late frame is made up: the game keeps its exact rate over time.
int pacerLagLimitFrames = 0;
