#pragma once
// The fixed frame rate: the pacer that ends every frame, PresentFrame that
// every screen loop calls once per frame, the two fades, and GameClock, the
// frame-counted milliseconds that time each stage.

#include <cstdint>

// A reading of the pacer's clock: seconds and microseconds.
struct PacerTime {
    int64_t seconds;
    int64_t micros;
};

struct FramePacer {
    unsigned char firstFrame;  // the next WaitFrame only starts the schedule
    uint32_t frameMicros;      // microseconds per frame, 16666 at 60
    // End of the current frame period. Kept in 64 bits so that the schedule
    // stays right when the 32-bit pacer microseconds wrap (after 71.6 minutes).
    int64_t frameDeadline;
    PacerTime timeBase;  // the moment pacer microseconds count from
    unsigned char timeBaseTaken;
    int fpsFrames;            // frames counted in the current measuring window
    uint32_t fpsWindowStart;  // pacer microseconds at which the window began
    char fpsText[4];          // last measured rate, "%2d", at most "999"
};

extern FramePacer framePacer;

struct GameClock {
    uint32_t msStep;      // milliseconds per frame in 16.16 fixed point, 1092266 at 60
    uint32_t msFraction;  // fraction of a millisecond carried to the next frame
    uint32_t elapsedMs;   // whole milliseconds since the last reset
};

extern GameClock gameClock;

// The clock the pacer reads: a steady clock by default; tests put a scripted one here.
extern PacerTime (*pacerClock)();
// What the pacer does while it waits with `remainingMicros` to go; it then reads
// the clock again. By default FrameIdle; tests put one here that moves their clock.
extern void (*pacerIdle)(uint32_t remainingMicros);

// The platform's wait: the desktop sleeps while more than 1 ms remains, the
// handheld returns at once, so that the pacer spins, the web page lets the
// browser run. A frame that is already late gets one call with 0.
void FrameIdle(uint32_t remainingMicros);
// Frames the schedule may fall behind before it starts again from the moment
// it is found late; 0: never, every missed frame is made up (the native
// builds). Set by the platform's pacing file; tests change it.
extern int pacerLagLimitFrames;
// A steady system clock reading (never set back by a change of the time of day).
PacerTime SteadyClock();

// Start-up: a DEFAULT_FPS of 0 or below has no frame period; it is refused
// with an "ERROR:" line and 60 is kept.
void CheckFrameRateSetting();

// The frame period for a rate, 1000000 / rate truncated; a rate below 1 counts as 60.
uint32_t FrameMicrosFor(int framesPerSecond);

// Starts a new schedule: the next WaitFrame returns at once.
void ResetFramePacer();

// Frames in ms milliseconds at framesPerSecond, rounded toward zero, worked
// out in 64 bits and kept within an int: a product of a setting overflows
// an int (30 s at DEFAULT_FPS 71582789, say).
int FramesInMilliseconds(long long ms, int framesPerSecond);
// Microseconds since the time base, in 32 bits; the first reading takes the base.
uint32_t PacerMicros();
// Ends the current frame period: waits for the next deadline of the schedule.
void WaitFrame();
// A pause between screens: waits the given microseconds on the pacer's clock,
// the way a frame waits, without presenting anything.
void PacerWait(uint32_t micros);
// Shows the frame drawn on screen_back (with the frame-rate and volume
// figures), feeds the music and waits for the end of the frame.
void PresentFrame();
// Keeps the picture in screen_back in screen_saved, for the fades and the
// pause screen: copied row by row, so that screen_back stays blitted onto
// the display alone (no blit mapping made again), or blitted where only
// blits reach the pixels.
void SaveScreenBack();
// Fades the picture in screen_back in from black over 17 frames.
void FadeIn();
// Fades the picture in screen_back out to black over 18 frames.
void FadeOut();

// msStep for the rate (a rate below 1 counts as 60), nothing elapsed.
void ResetGameClock(GameClock& clock, int framesPerSecond);
// Adds one frame's worth of milliseconds.
void AdvanceGameClock(GameClock& clock);
