// Measures what the frame wait costs: the processor time and the lateness of
// each frame, for the platform's wait (sleep, then spin) against a pure spin,
// over the same number of frames. With "window" it also presents a moving
// picture through PresentFrame, so the whole presentation is measured and
// can be looked at; it then reads the input too and prints every flag it
// reports, and Alt+Enter switches to full screen, so keys can be tried.
//
//   framebench sleep|spin [seconds] [window]

#include "frame/pacing.h"
#include "input/input.h"
#include "platform/display.h"
#include "settings/settings.h"

#include <algorithm>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <vector>

#include <sys/resource.h>

#include <SDL.h>

namespace {

// User and system time of the whole process together. Only the difference between two calls is
// used.
double CpuSeconds() {
    rusage usage;
    getrusage(RUSAGE_SELF, &usage);
    return usage.ru_utime.tv_sec + usage.ru_stime.tv_sec +
           (usage.ru_utime.tv_usec + usage.ru_stime.tv_usec) / 1e6;
}

int64_t SteadyMicros() {
    PacerTime t = SteadyClock();
    return t.seconds * 1000000 + t.micros;
}

// The eight bars stand 40 pixels apart, which adds up to the 320 they wrap at, so their spacing
// holds as they move two pixels a frame. A bar starting beyond 288 is clipped at the right edge.
void DrawPattern(int frame) {
    SDL_FillRect(screen_back, nullptr, SDL_MapRGB(screen_back->format, 16, 24, 48));
    for (int i = 0; i < 8; i++) {
        SDL_Rect r = {static_cast<Sint16>((frame * 2 + i * 40) % 320), static_cast<Sint16>(20 + i * 26), 32,
                      20};
        SDL_FillRect(screen_back, &r,
                     SDL_MapRGB(screen_back->format, 255 - i * 24, 80 + i * 20, 40 + i * 24));
    }
}

// The two lists are matched by position, so a new input has to go into both at the same place. A
// key held down is printed again every frame.
void ReportInput(int frame) {
    const char* names[InputCount] = {"up",          "down",        "left",         "right",
                                     "buttonB",     "buttonA",     "buttonX",      "buttonY",
                                     "buttonStart", "buttonVolUp", "buttonVolDown"};
    const int flags[InputCount] = {inputState->up,          inputState->down,         inputState->left,
                                   inputState->right,       inputState->buttonB,      inputState->buttonA,
                                   inputState->buttonX,     inputState->buttonY,      inputState->buttonStart,
                                   inputState->buttonVolUp, inputState->buttonVolDown};
    for (int i = 0; i < InputCount; i++)
        if (flags[i]) printf("frame %d: %s\n", frame, names[i]);
}

}  // namespace

int main(int argc, char** argv) {
    const bool spin = argc > 1 && strcmp(argv[1], "spin") == 0;
    const int seconds = argc > 2 ? atoi(argv[2]) : 10;
    const bool window = argc > 3 && strcmp(argv[3], "window") == 0;

    // Comes first, because the window scale and the frame rate are read from the settings below.
    ResetSettings();
    if (window) {
        PrepareWindowScaling(settings.windowScale);
        screen_front = CScreenInitDefault(ScreenWidth, ScreenHeight);
        screen_back = CreateWorkSurface(ScreenWidth, ScreenHeight);
        if (!screen_front || !screen_back) return 1;
        settings.joyEnabled = 0;
        InitInput();
    }
    // Without its idle function the pacer has nothing to sleep with and spins through the whole
    // wait. This has to be set before the first wait.
    if (spin) pacerIdle = nullptr;

    const int frames = seconds * settings.defaultFps;
    ResetFramePacer();
    // The first wait after a reset only opens the schedule, so start is read right after it and
    // frame k is due k frame lengths later.
    WaitFrame();
    const int64_t start = SteadyMicros();
    const double cpuStart = CpuSeconds();
    int64_t lateSum = 0, lateMax = 0;
    std::vector<int64_t> lateness;
    // Reserved up front so that growing the list does not disturb the frames being timed.
    lateness.reserve(frames);
    for (int frame = 1; frame <= frames; frame++) {
        if (window) {
            SDL_Event event;
            // Empties the event queue before the input is read for this frame.
            while (SDL_PollEvent(&event))
                if (HandleDisplayKey(event))
                    printf("frame %d: Alt+Enter, full screen now %s\n", frame,
                           (SDL_GetVideoSurface()->flags & SDL_FULLSCREEN) ? "on" : "off");
            CInputUpdate(inputState, 0);
            ReportInput(frame);
            DrawPattern(frame);
            // Does the frame's wait itself, so this branch must not call WaitFrame as well.
            PresentFrame();
        } else {
            WaitFrame();
        }
        // Measured from the common start, not from the previous frame, so drift adds up instead of
        // hiding. With frames of 20000 us, frame 3 is due at 60000, and a reading of 60150 is 150
        // late. The cast makes the product 64 bits wide for long runs.
        const int64_t late = SteadyMicros() - start - static_cast<int64_t>(framePacer.frameMicros) * frame;
        lateSum += late;
        lateness.push_back(late);
        if (late > lateMax) lateMax = late;
    }
    // Both times are taken before the sort, which would otherwise count as frame cost.
    const double wall = (SteadyMicros() - start) / 1e6;
    const double cpu = CpuSeconds() - cpuStart;
    std::sort(lateness.begin(), lateness.end());
    // With 600 frames this is entry 594 of the sorted list, leaving five later ones above it. The
    // index stays below the size for any list that is not empty.
    const long long p99 = lateness.empty() ? 0 : static_cast<long long>(lateness[lateness.size() * 99 / 100]);
    printf(
        "%s%s: %d frames in %.3f s, cpu %.3f s (%.1f%% of one core), late by %.0f us on average, %lld us at "
        "p99, "
        "%lld us at most\n",
        spin ? "pure spin" : "sleep then spin", window ? " with presentation" : "", frames, wall, cpu,
        100.0 * cpu / wall, static_cast<double>(lateSum) / frames, p99, static_cast<long long>(lateMax));
    if (window) {
        FreeInput();
        SDL_FreeSurface(screen_back);
        SDL_Quit();
    }
    return 0;
}
