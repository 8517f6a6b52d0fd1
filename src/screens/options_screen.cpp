/*
 * Shows the options as rows and applies each change straight to the global settings, from which
 * the drawing takes most of its values. The step moves the row in shown and hands left, right or a
 * confirm to ChangeOption. The statistics are a mode within the same loop, while the controls are
 * run from inside a step. RunOptionsScreen copies the settings before the loop, and
 * SaveChangedOptions later compares against that copy, so it has to be taken before anything can
 * change.
 */
#include "screens/options_screen.h"

#include "assets/font.h"
#include "frame/pacing.h"
#include "input/input.h"
#include "platform/comforts.h"
#include "platform/display.h"
#include "render/backdrop.h"
#include "screens/controls_screen.h"
#include "screens/screen.h"
#include "screens/statistics_page.h"
#include "screens/title_screen.h"
#include "settings/settings.h"
#include "sound/effects.h"
#include "sound/music.h"

#include <cstdio>
#include <string>
#include <vector>

#include <SDL.h>

namespace {

constexpr int TextX = 40, HeadingY = 24, FirstRowY = 56, RowSpacing = 18;
constexpr int PointerX = 24;
constexpr int BarX = 192, BarWidth = 100, BarHeight = 8;
constexpr int RepeatDelay = 10;
constexpr int VolumeStep = 5;
constexpr int WindowScaleMax = 8;

const char* YesNo(int on) {
    return on ? "YES" : "NO";
}

struct OptionsState {
    int row;
    // Frames a held direction still has to wait; at 0 the next one acts.
    int delay;
    int showingStatistics;
    // Formatted once as the statistics are opened, then drawn from here each frame.
    StatisticsPage page;
};
OptionsState shown;

// Adding OptionRowCount keeps the sum from going negative: up from row 0 gives (0 - 1 + 9) % 9 =
// 8, the back row. Hidden rows are stepped over, and the loop ends because some rows are shown on
// every platform.
int NextShownRow(int row, int step) {
    do {
        row = (row + step + OptionRowCount) % OptionRowCount;
    } while (!OptionShown(row));
    return row;
}

int StepOptions() {
    ScrollTitleBackground();
    CInputUpdate(inputState, 0);
    const CInput in = inputState ? *inputState : CInput{};
    HandleVolumeButtons(inputState);
    // Taken before the rows' own input, so the press that closes the statistics neither moves the
    // pointer nor changes a setting. The row stays where it was.
    if (shown.showingStatistics) {
        if (in.buttonB || in.buttonX || in.buttonA || in.left) {
            PlaySoundEffect(menuSound);
            shown.showingStatistics = 0;
        }
        return 1;
    }
    const bool moving = in.up || in.down || in.left || in.right;
    // A held direction acts once, waits 10 frames and acts again on the 11th. The early return
    // also keeps a confirm waiting while a direction is held; a frame without a direction clears
    // the delay.
    if (shown.delay > 0 && moving) {
        --shown.delay;
        return 1;
    }
    shown.delay = moving ? RepeatDelay : 0;
    // Up or down wins over left or right, so a diagonal moves the pointer and leaves the setting
    // alone.
    if (in.up || in.down) {
        shown.row = NextShownRow(shown.row, in.up ? -1 : 1);
        PlaySoundEffect(menuSound);
    } else if (in.left || in.right) {
        ChangeOption(shown.row, in.left ? -1 : 1);
        PlaySoundEffect(menuSound);
    }
    if (in.buttonB || in.buttonX) {
        PlaySoundEffect(menuSound);
        if (shown.row == OptionBack) return 0;
        // A close request there ends this screen too, at its next frame.
        if (shown.row == OptionControls) {
            RunControlsScreen();
            return 1;
        }
        if (shown.row == OptionStatistics) {
            FormatStatisticsPage(shown.page);
            shown.showingStatistics = 1;
        } else {
            // A confirm counts as one step to the right: switches flip, the assist and window size
            // go round, and the volume rises by 5 until it stops at 100.
            ChangeOption(shown.row, 1);
        }
    }
    // Backspace or Escape leave as on the rankings.
    if (platformComforts.moreWaysBack && (in.buttonA || in.buttonStart)) return 0;
    return 1;
}

void DrawOptions() {
    DrawTitleBackground();
    if (shown.showingStatistics) {
        DrawStatisticsPage(shown.page, 0);
        return;
    }
    CffontDrawPlated(font, "OPTIONS", screen_back, TextX, HeadingY);
    int y = FirstRowY;
    for (int row = 0; row < OptionRowCount; ++row) {
        // Skipped before y advances, so a hidden row leaves no gap in the list.
        if (!OptionShown(row)) continue;
        char text[48];
        FormatOption(row, text, sizeof text);
        CffontDrawPlated(font, text, screen_back, TextX, y);
        if (row == shown.row) CffontDrawPlated(font, ">", screen_back, PointerX, y);
        if (row == OptionVolume && screen_back) {
            // The level as a bar: its frame, then the part the volume fills.
            SDL_Rect frame = {BarX - 1, static_cast<Sint16>(y - 1), BarWidth + 2, BarHeight + 2};
            FillRectNoted(screen_back, &frame, SDL_MapRGB(screen_back->format, 20, 16, 40));
            // One pixel for each percent: a volume of 35 fills 35 of the bar's 100 pixels. A
            // change to BarWidth needs a matching scale here.
            SDL_Rect level = {BarX, static_cast<Sint16>(y), static_cast<Uint16>(settings.generalVolume),
                              BarHeight};
            FillRectNoted(screen_back, &level, SDL_MapRGB(screen_back->format, 80, 200, 230));
        }
        y += RowSpacing;
    }
}

const Screen optionsScreen = {PumpEvents, StepOptions, DrawOptions, 0};

}  // namespace

int OptionShown(int row) {
    if (row == OptionWindowScale || row == OptionFullScreen) return platformComforts.windowed;
    return row >= 0 && row < OptionRowCount;
}

void ChangeOption(int row, int step) {
    Settings& s = settings;
    switch (row) {
    case OptionVolume: {
        int volume = s.generalVolume + step * VolumeStep;
        // Limited while still an int, before the narrowing to signed char: 98 + 5 becomes 100. The
        // ends stop rather than wrap.
        volume = volume < 0 ? 0 : volume > 100 ? 100 : volume;
        s.generalVolume = static_cast<signed char>(volume);
        SetVolume(volume);
        break;
    }
    // The switches ignore the step's sign, so left and right both flip them.
    case OptionShowFps: s.showFps = !s.showFps; break;
    case OptionAttract: s.attractMode = !s.attractMode; break;
    case OptionAssist: {
        const int mode = TitleGameModeNow();
        // A mode outside the assisted range, a practice one included, counts as 0, and the step
        // then replaces it. Right from 3 gives (3 + 1 + 4) % 4 = 0, and left from 0 gives 3.
        int assist = mode > TitleModeRanked && mode < TitleModeFirstPractice ? mode : 0;
        assist = (assist + step + 4) % 4;
        SetTitleGameMode(assist);
        break;
    }
    case OptionWindowScale: {
        // The sizes run from 0 to 8, with 0 shown as LARGEST. A negative setting is taken as 0
        // first, so left from it gives (0 - 1 + 9) % 9 = 8.
        int scale = s.windowScale < 0 ? 0 : s.windowScale;
        s.windowScale = (scale + step + WindowScaleMax + 1) % (WindowScaleMax + 1);
        break;
    }
    case OptionFullScreen: s.windowFullscreen = !s.windowFullscreen; break;
    default: break;
    }
}

void FormatOption(int row, char* text, int size) {
    const Settings& s = settings;
    switch (row) {
    case OptionVolume: snprintf(text, size, "VOLUME     %3d%%", s.generalVolume); break;
    case OptionShowFps: snprintf(text, size, "SHOW FPS   %s", YesNo(s.showFps)); break;
    case OptionAttract: snprintf(text, size, "DEMO       %s", YesNo(s.attractMode)); break;
    case OptionAssist: {
        const int mode = TitleGameModeNow();
        if (mode > TitleModeRanked && mode < TitleModeFirstPractice)
            snprintf(text, size, "ASSIST     %d (NOT RANKED)", mode);
        else
            snprintf(text, size, "ASSIST     OFF");
        break;
    }
    case OptionWindowScale:
        if (s.windowScale > 0)
            snprintf(text, size, "WINDOW     x%d (NEXT START)", s.windowScale);
        else
            snprintf(text, size, "WINDOW     LARGEST (NEXT START)");
        break;
    case OptionFullScreen:
        snprintf(text, size, "FULL SCREEN %s (NEXT START)", YesNo(s.windowFullscreen));
        break;
    case OptionControls: snprintf(text, size, "CONTROLS"); break;
    case OptionStatistics: snprintf(text, size, "STATISTICS"); break;
    default: snprintf(text, size, "BACK"); break;
    }
}

// Compares values rather than noting changes as they happen, so a setting changed and then put
// back is not written. With nothing changed it returns 0 without calling SaveSettingValues. The
// assist is not compared here: ChangeOption hands it to SetTitleGameMode instead.
int SaveChangedOptions(const Settings& atOpen, const char* path) {
    const Settings& s = settings;
    std::vector<SettingValue> changed;
    if (s.generalVolume != atOpen.generalVolume)
        changed.push_back({"GENERAL_VOLUME", std::to_string(s.generalVolume)});
    if (s.showFps != atOpen.showFps) changed.push_back({"SHOW_FPS", YesNo(s.showFps)});
    if (s.attractMode != atOpen.attractMode) changed.push_back({"ATTRACT_MODE", YesNo(s.attractMode)});
    if (s.windowScale != atOpen.windowScale)
        changed.push_back({"WINDOW_SCALE", std::to_string(s.windowScale)});
    if (s.windowFullscreen != atOpen.windowFullscreen)
        changed.push_back({"WINDOW_FULLSCREEN", YesNo(s.windowFullscreen)});
    // The controls screen, opened from this one, falls between the same copy and this comparison.
    // The stored control values index the name tables, so each must be a valid entry there.
    for (int c = 0; c < ControlCount; ++c) {
        if (s.keyControls[c] != atOpen.keyControls[c])
            changed.push_back({ControlKeySettings[c], ControlKeyNames[s.keyControls[c]]});
        if (s.padControls[c] != atOpen.padControls[c])
            changed.push_back({ControlPadSettings[c], ControlPadNames[s.padControls[c]]});
    }
    if (changed.empty()) return 0;
    return SaveSettingValues(path, changed.data(), static_cast<int>(changed.size()));
}

int RunOptionsScreen() {
    const Settings atOpen = settings;
    shown.row = OptionVolume;
    shown.delay = 0;
    shown.showingStatistics = 0;
    BeginScreen();
    const int result = RunScreen(optionsScreen);
    // Done however the loop ended, so a close request does not lose the changes made before it.
    SaveChangedOptions(atOpen, SettingsPath);
    return result;
}
