#include "frame/pacing.h"

#include <emscripten.h>

// From the page's own library (web/delvo_library.js): sleeps until the
// browser's next display refresh, or at most timeoutMillis.
extern "C" void delvo_wait_refresh(int timeoutMillis);

// The browser draws the canvas, mixes the sound and delivers keys only while
// the program sleeps, so every wait is a sleep. With most of a frame left the
// wait ends at the display's refresh, when the last frame has been shown;
// nearer the deadline it sleeps what is left.
void FrameIdle(uint32_t remainingMicros) {
    constexpr uint32_t RefreshWaitMicros = 8000;
    if (remainingMicros > RefreshWaitMicros)
        delvo_wait_refresh(static_cast<int>(remainingMicros / 1000));
    else
        emscripten_sleep(remainingMicros / 1000);
}

// A hidden page gets no time and a stalled one catches up in a rush: past a
// few frames behind, the game goes on from now at its normal pace instead.
int pacerLagLimitFrames = 4;
