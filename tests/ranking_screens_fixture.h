#pragma once
// The name entry and the ranking screen run their own frame loops: this
// fixture gives them the dummy display, the test font, a pacer that never
// waits and a scripted keyboard. The script is read once per frame, when the
// screen reads its input, so it is also where a test looks at the frame drawn
// before and decides which keys are down for this one.

#include "assets/bitmaps.h"
#include "assets/font.h"
#include "frame/pacing.h"
#include "game/game_loop.h"
#include "input/events.h"
#include "input/input.h"
#include "platform/display.h"
#include "ranking/ranking.h"
#include "ranking/results.h"
#include "screens/game_screen.h"
#include "screens/name_entry.h"
#include "settings/settings.h"

#include <cstring>
#include <functional>
#include <set>
#include <string>

#include "platform_test_helpers.h"

namespace rankingtest {

// What the scripted keyboard holds down, and what runs each time it is read.
struct Script {
    static inline std::set<int> held;
    static inline int reads = 0;
    static inline std::function<void(int read)> onRead;

    static void Devices(const CInput*, InputDevices* devices) {
        ++reads;
        if (onRead) onRead(reads);
        memset(devices, 0, sizeof *devices);
        for (int key : held) devices->keys[key] = 1;
    }
    static void Reset() {
        held.clear();
        reads = 0;
        onRead = nullptr;
    }
};

// Asks the window system's close, as the desktop's close button does.
inline void PushCloseRequest() {
    SDL_Event quit;
    memset(&quit, 0, sizeof quit);
    quit.type = SDL_QUIT;
    SDL_PushEvent(&quit);
}

class ScreenLoopTest : public VideoTest {
protected:
    TempDir dir;
    CInput input{};

    void SetUp() override {
        VideoTest::SetUp();
        ResetSettings();
        settings.showFps = 0;
        FakePacerClock::Install();
        screen_front = display;
        screen_back = CreateWorkSurface(ScreenWidth, ScreenHeight);
        screen_saved = CreateWorkSurface(ScreenWidth, ScreenHeight);
        screen_black = CreateWorkSurface(ScreenWidth, ScreenHeight);
        Fill(screen_back, {0, 0, 0});
        // As start-up makes it: directions held, buttons once per press.
        input = CInput{};
        for (int i = InputB; i < InputCount; ++i) input.oneShot[i] = 1;
        inputState = &input;
        Script::Reset();
        inputReadDevices = Script::Devices;
        quitRequested = 0;
        scoreRanking = defaultRanking;
        timeRanking = defaultRanking;
    }
    void TearDown() override {
        CffontFree(font);
        font = nullptr;
        if (charaBitmaps) CBmpsFree(charaBitmaps);
        charaBitmaps = nullptr;
        for (SDL_Surface** s : {&screen_back, &screen_saved, &screen_black}) {
            if (*s) SDL_FreeSurface(*s);
            *s = nullptr;
        }
        screen_front = nullptr;
        VideoTest::TearDown();
    }

    // The test font: every glyph a solid colour of its own (see GlyphColour).
    void LoadFont() {
        SaveFontBmp(dir.File("engrave8.bmp"), 24, 256);
        testing::internal::CaptureStdout();
        font = CffontInit(dir.File("engrave8.bmp").c_str(), 8, 8, 255, 0, 255);
        testing::internal::GetCapturedStdout();
        ASSERT_NE(font, nullptr);
    }

    // The code of the glyph whose top-left corner is at (x, y), or -1.
    static int GlyphAt(int x, int y) {
        if (x < 0 || y < 0 || x >= ScreenWidth || y >= ScreenHeight) return -1;
        Rgb c = PixelAt(screen_back, x, y);
        for (int code = 33; code < 128; code++)
            if (c == GlyphColour(code)) return code;
        return -1;
    }

    // The text drawn in screen_back from (x, y); a cell without a glyph reads as a blank.
    static std::string TextAt(int x, int y, int cells) {
        std::string text;
        for (int i = 0; i < cells; i++) {
            int code = GlyphAt(x + 8 * i, y);
            text += code < 0 ? ' ' : static_cast<char>(code);
        }
        return text;
    }

    static void ClearBack() { Fill(screen_back, {0, 0, 0}); }
};

}  // namespace rankingtest
