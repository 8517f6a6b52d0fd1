#include "frame/pacing.h"

#include "assets/font.h"
#include "platform/comforts.h"
#include "platform/display.h"
#include "platform/surface_memory.h"
#include "settings/settings.h"
#include "sound/music.h"

#include <algorithm>
#include <climits>
#include <cstdio>
#include <cstring>
#include <ctime>

#include <SDL.h>

FramePacer framePacer = {1, 16666, 0, {0, 0}, 0, 0, 0, {0, 0, 0, 0}};
GameClock gameClock = {1092266, 0, 0};
PacerTime (*pacerClock)() = SteadyClock;
void (*pacerIdle)(uint32_t remainingMicros) = FrameIdle;

namespace {

constexpr int FallbackFps = 60;

int UsableFps(int framesPerSecond) {
    return framesPerSecond >= 1 ? framesPerSecond : FallbackFps;
}

// Microseconds since the time base in full width; the base is taken by the first reading.
int64_t PacerMicros64() {
    PacerTime now = pacerClock();
    if (!framePacer.timeBaseTaken) {
        framePacer.timeBase = now;
        framePacer.timeBaseTaken = 1;
    }
    return (now.seconds - framePacer.timeBase.seconds) * 1000000 + (now.micros - framePacer.timeBase.micros);
}

void DrawFade(int alpha) {
    DrawDarkenedSavedFrame(alpha);
    PresentFrame();
}

}  // namespace

PacerTime SteadyClock() {
    timespec now;
    clock_gettime(CLOCK_MONOTONIC, &now);
    return {static_cast<int64_t>(now.tv_sec), static_cast<int64_t>(now.tv_nsec / 1000)};
}

void CheckFrameRateSetting() {
    if (settings.defaultFps >= 1) return;
    fprintf(stderr, "ERROR:DEFAULT_FPS %d is below 1, keeping %d at StartUp()\n", settings.defaultFps,
            FallbackFps);
    settings.defaultFps = FallbackFps;
}

int FramesInMilliseconds(long long ms, int framesPerSecond) {
    const long long frames = ms * framesPerSecond / 1000;
    return static_cast<int>(frames > INT_MAX ? INT_MAX : frames < INT_MIN ? INT_MIN : frames);
}

uint32_t FrameMicrosFor(int framesPerSecond) {
    return static_cast<uint32_t>(1000000.0 / UsableFps(framesPerSecond));
}

void ResetFramePacer() {
    framePacer.firstFrame = 1;
    framePacer.timeBase = {0, 0};
    framePacer.timeBaseTaken = 0;
    framePacer.frameMicros = FrameMicrosFor(settings.defaultFps);
}

uint32_t PacerMicros() {
    return static_cast<uint32_t>(PacerMicros64());
}

void WaitFrame() {
    FramePacer& p = framePacer;
    if (p.firstFrame) {
        p.firstFrame = 0;
        p.frameDeadline = PacerMicros64();
        p.fpsFrames = 0;
        p.fpsWindowStart = 0;
        return;
    }
    // Each deadline follows the last one, not the end of the wait, so an
    // overrun is made up by the frames after it.
    p.frameDeadline += p.frameMicros;
    bool idled = false;
    int64_t now;
    for (;;) {
        now = PacerMicros64();
        if (now >= p.frameDeadline) break;
        if (pacerIdle) pacerIdle(static_cast<uint32_t>(p.frameDeadline - now));
        idled = true;
    }
    // A late frame still gives the platform its turn: a browser draws, plays
    // and hands over input only while the program waits.
    if (!idled && pacerIdle) pacerIdle(0);
    // Far behind (a hidden page, a stall), the schedule starts again from now
    // where the platform says so, instead of running the missed frames at once.
    if (pacerLagLimitFrames > 0 &&
        now - p.frameDeadline > static_cast<int64_t>(p.frameMicros) * pacerLagLimitFrames)
        p.frameDeadline = now;
    if (settings.showFps) {
        p.fpsFrames++;
        if (PacerMicros() - p.fpsWindowStart > 999999u) {
            // Three digits at most: a stalled pacer catching up can count more.
            int shown = p.fpsFrames - 1;
            if (shown > 999) shown = 999;
            if (shown < 0) shown = 0;
            snprintf(p.fpsText, sizeof p.fpsText, "%2d", shown);
            p.fpsFrames = 0;
            p.fpsWindowStart = PacerMicros();
        }
    }
}

void PacerWait(uint32_t micros) {
    const int64_t end = PacerMicros64() + micros;
    for (int64_t now = PacerMicros64(); now < end; now = PacerMicros64())
        if (pacerIdle) pacerIdle(static_cast<uint32_t>(end - now));
}

void PresentFrame() {
    if (settings.showFps) CffontDraw(font, framePacer.fpsText, screen_back, 0, 232);
    if (volumeShowFrames > 0) {
        volumeShowFrames--;
        char text[8];
        snprintf(text, sizeof text, "%03d%c", static_cast<int>(settings.generalVolume), '%');
        // In a window it stands on a plate, clear of the edges.
        if (platformComforts.platedFigures)
            CffontDrawPlated(font, text, screen_back, 284, 4);
        else
            CffontDraw(font, text, screen_back, 288, 0);
    }
    if (screen_front && screen_back) {
        const int x = settings.tvOffsetX + pictureOffsetX;
        const int y = settings.tvOffsetY + pictureOffsetY;
        // Drawn straight into the display, the frame is already there.
        if (!SurfaceIsOnDisplay(screen_back, screen_front, x, y)) BlitAt(screen_back, screen_front, x, y);
        // Only the part of the picture that lies on the display is updated.
        const int w = std::min(ScreenWidth, screen_front->w - x);
        const int h = std::min(ScreenHeight, screen_front->h - y);
        if (w > 0 && h > 0) SDL_UpdateRect(screen_front, x, y, w, h);
    }
    UpdateMusic();
    WaitFrame();
}

void SaveScreenBack() {
    if (pixelsInMemory)
        CopyWholeSurface(screen_back, screen_saved);
    else
        BlitAt(screen_back, screen_saved, 0, 0);
}

void FadeIn() {
    SaveScreenBack();
    for (int alpha = 255; alpha >= 15; alpha -= 15) DrawFade(alpha);
}

void FadeOut() {
    SaveScreenBack();
    // At alpha 0 the darkened frame is the saved one, still on screen_back.
    PresentFrame();
    for (int alpha = 15; alpha <= 255; alpha += 15) DrawFade(alpha);
}

void ResetGameClock(GameClock& clock, int framesPerSecond) {
    clock.msStep = static_cast<uint32_t>(65536000.0 / UsableFps(framesPerSecond));
    clock.msFraction = 0;
    clock.elapsedMs = 0;
}

void AdvanceGameClock(GameClock& clock) {
    const uint32_t sum = clock.msFraction + clock.msStep;
    clock.elapsedMs += sum >> 16;
    clock.msFraction = sum & 0xFFFF;
}
