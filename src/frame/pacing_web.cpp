#include "frame/pacing.h"

#include <emscripten.h>

// From the page's own library (web/delvo_library.js): sleeps until the
// browser's next display refresh, or at most timeoutMillis, and returns the
// display's refresh period in microseconds (0: no refresh came, the timeout
// ended the sleep), and how long ago that refresh began.
extern "C" int delvo_wait_refresh(int timeoutMillis);
extern "C" int delvo_refresh_age_micros();

namespace {

// A hidden page has no refreshes: its frames still run, slowly.
constexpr int HiddenPageMillis = 100;

// The schedule's phase against the display: where the frame rate is the
// refresh rate (or a whole fraction of it), a deadline that falls within a
// quarter refresh of a refresh is moved to half a refresh before it. Each
// frame then runs at the refresh after its deadline, far from the next one,
// so that the few milliseconds by which the browser wakes late never leave a
// refresh without a new frame and the next with two. The move happens once
// after a reset and then only as the display's clock drifts from ours.
void KeepDeadlinesBetweenRefreshes(int refreshMicros) {
    const int64_t period = framePacer.frameMicros;
    const int64_t refresh = refreshMicros;
    const int64_t refreshesPerFrame = (period + refresh / 2) / refresh;
    if (refreshesPerFrame < 1) return;
    const int64_t off = period - refreshesPerFrame * refresh;
    if (off > refresh / 8 || off < -refresh / 8) return;
    // The pacer's microseconds at this refresh's start, in the pacer's width.
    const uint32_t now = PacerMicros() - static_cast<uint32_t>(delvo_refresh_age_micros());
    const int32_t toDeadline = static_cast<int32_t>(static_cast<uint32_t>(framePacer.frameDeadline) - now);
    if (toDeadline >= refresh / 4 || toDeadline <= -refresh / 4) return;
    framePacer.frameDeadline += -toDeadline - refresh / 2;
}

}  // namespace

// The browser draws the canvas, mixes the sound and delivers keys only while
// the program sleeps, so every wait is a sleep, and frames follow the
// display: each wait ends at a refresh, when the last frame is shown, and
// the pacer's schedule says whether the next one is due. A late frame only
// lets the browser have its turn.
void FrameIdle(uint32_t remainingMicros) {
    if (remainingMicros == 0) {
        emscripten_sleep(0);
        return;
    }
    const int refresh = delvo_wait_refresh(HiddenPageMillis);
    if (refresh > 0) KeepDeadlinesBetweenRefreshes(refresh);
}

// A hidden page gets no time and a stalled one catches up in a rush: past a
// few frames behind, the game goes on from now at its normal pace instead.
int pacerLagLimitFrames = 4;
