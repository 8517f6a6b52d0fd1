/*
 * Shows the controls and lets the player give each a new key or pad button. RunControlsScreen
 * resets the state in shown and runs the screen, whose step either moves the selection or, while a
 * wait is on, hands the whole frame to StepWait; drawing only reads that state. BeginControlsWait
 * and StepControlsWait keep to the ControlsWait they are given and know nothing of the screen, but
 * a binding goes straight into settings, followed by ApplyControls.
 */
#include "screens/controls_screen.h"

#include "assets/font.h"
#include "frame/pacing.h"
#include "input/controls.h"
#include "input/input.h"
#include "platform/comforts.h"
#include "platform/display.h"
#include "render/backdrop.h"
#include "screens/screen.h"
#include "settings/settings.h"
#include "sound/effects.h"

#include <cstdio>
#include <cstring>

#include <SDL.h>

// Rows 0 to ControlCount - 1 double as control numbers. The header writes the row as a plain
// number, so a control added without moving it stops the build here.
static_assert(ControlsDefaultsRow == ControlCount, "the rows below the actions follow them");

namespace {

constexpr int HeadingY = 12, HeaderY = 34, FirstRowY = 48, RowSpacing = 13;
constexpr int PointerX = 12, TitleX = 24, KeyX = 152, PadX = 248;
constexpr int MessageY = 200, HintY = 218;
// Frames a held direction is ignored after each step.
constexpr int RepeatDelay = 10;
constexpr int GlyphWidth = 8;

struct ControlsState {
    int row, column;  // column 0: the keyboard, 1: the pad
    int delay;
    ControlsWait wait;
    int settle;  // 1: the controls are read again only once all are let go
    char message[48];
};
ControlsState shown;

// Points into settings itself, so what Rebind writes through it changes the player's bindings.
int* SetOf(int device) {
    return device == DevicePad ? settings.padControls : settings.keyControls;
}

int NamesOf(int device) {
    return device == DevicePad ? PadNameCount : ControlKeyNameCount;
}

const char* BindingName(int device, int binding) {
    return device == DevicePad ? PadDisplayName(binding) : KeyDisplayName(binding);
}

void Say(const char* text) {
    snprintf(shown.message, sizeof shown.message, "%s", text);
}

// Presses noted before the wait are dropped, so that the one that chose the row is not taken as
// the new binding.
void StartWait(int control) {
    ControlsState& s = shown;
    BeginControlsWait(s.wait, control, s.column ? DevicePad : DeviceKeyboard);
    ForgetNewPresses();
    snprintf(s.message, sizeof s.message, "PRESS THE NEW %s FOR %s", shown.column ? "BUTTON" : "KEY",
             ControlTitles[control]);
}

// One frame of the wait for a new key or button, and what the screen says of it.
void StepWait() {
    ControlsState& s = shown;
    // Copied before the step, which sets wait.control to -1 when the wait ends, while the message
    // still needs the control's title.
    const int control = s.wait.control;
    int device = DeviceKeyboard, holder = -1;
    const int press = TakeNewPress(&device);
    const int outcome = StepControlsWait(s.wait, device, press, &holder);
    if (outcome != WaitGoesOn) PlaySoundEffect(menuSound);
    char text[48];
    switch (outcome) {
    case WaitGoesOn: return;
    case WaitHeld: snprintf(text, sizeof text, "HELD BY %s: AGAIN TO SWAP", ControlTitles[holder]); break;
    case WaitRefused:
        snprintf(text, sizeof text, "%s", device == DevicePad ? "NOT THAT BUTTON" : "THAT KEY KEEPS ITS USE");
        break;
    case WaitSwapped: snprintf(text, sizeof text, "SWAPPED WITH %s", ControlTitles[holder]); break;
    case WaitBound:
        snprintf(text, sizeof text, "%s: %s", ControlTitles[control],
                 BindingName(s.wait.device, SetOf(s.wait.device)[control]));
        break;
    case WaitCancelled: snprintf(text, sizeof text, "NOTHING CHANGED"); break;
    default: snprintf(text, sizeof text, "NO KEY PRESSED: NOTHING CHANGED"); break;
    }
    Say(text);
    // The key just pressed may now be a menu control, so the menu waits for its release. After
    // WaitHeld or WaitRefused the wait goes on and this is not needed.
    if (s.wait.control < 0) s.settle = 1;
}

bool AnyControlDown() {
    if (!inputState) return false;
    for (int i = 0; i < InputCount; ++i)
        if (inputState->wasDown[i]) return true;
    return false;
}

int StepControls() {
    ScrollTitleBackground();
    ControlsState& s = shown;
    // The controls are not read during a wait, so a key pressed as a new binding does not also
    // move the selection or leave the screen.
    if (s.wait.control >= 0) {
        StepWait();
        return 1;
    }
    CInputUpdate(inputState, 0);
    const CInput in = inputState ? *inputState : CInput{};
    // The key that ended a wait is let go before it counts as a control.
    if (s.settle) {
        if (AnyControlDown()) return 1;
        s.settle = 0;
    }
    HandleVolumeButtons(inputState);
    const bool moving = in.up || in.down || in.left || in.right;
    // The first press moves at once and sets delay to 10; the next ten frames return here, and the
    // eleventh moves again. Letting go clears the delay. The early return also skips the choose
    // and back buttons for those frames.
    if (s.delay > 0 && moving) {
        --s.delay;
        return 1;
    }
    s.delay = moving ? RepeatDelay : 0;
    if (in.up || in.down) {
        // Adding the row count keeps the left side of % from going negative: up from row 0 gives
        // (0 - 1 + 11) % 11 = 10, the BACK row.
        s.row = (s.row + (in.up ? -1 : 1) + ControlsRowCount) % ControlsRowCount;
        PlaySoundEffect(menuSound);
    } else if ((in.left || in.right) && ControlsRebindable()) {
        s.column = !s.column;
        PlaySoundEffect(menuSound);
    }
    if (in.buttonB || in.buttonX) {
        PlaySoundEffect(menuSound);
        // Tested ahead of ControlsRebindable, so that BACK works where the bindings are fixed; any
        // other row then gives just the message.
        if (s.row == ControlsBackRow) return 0;
        if (!ControlsRebindable()) {
            Say("FIXED ON THIS HANDHELD");
        } else if (s.row == ControlsDefaultsRow) {
            ResetControlBindings();
            Say("EVERY CONTROL AS SHIPPED");
            // The button still held may mean something else under the restored bindings.
            s.settle = 1;
        } else {
            StartWait(s.row);
        }
    }
    if (platformComforts.moreWaysBack && (in.buttonA || in.buttonStart)) return 0;
    return 1;
}

void DrawCentred(const char* text, int y) {
    CffontDrawPlated(font, text, screen_back, (ScreenWidth - GlyphWidth * static_cast<int>(strlen(text))) / 2,
                     y);
}

void DrawControls() {
    const ControlsState& s = shown;
    DrawTitleBackground();
    DrawCentred("CONTROLS", HeadingY);
    const bool rebindable = ControlsRebindable() != 0;
    if (rebindable) {
        CffontDrawPlated(font, "KEYBOARD", screen_back, KeyX, HeaderY);
        CffontDrawPlated(font, "PAD", screen_back, PadX, HeaderY);
    } else {
        CffontDrawPlated(font, "BUTTON", screen_back, KeyX, HeaderY);
    }
    for (int row = 0; row < ControlsRowCount; ++row) {
        const int y = FirstRowY + RowSpacing * row;
        if (row == s.row) CffontDrawPlated(font, ">", screen_back, PointerX, y);
        if (row == ControlsDefaultsRow) {
            if (rebindable) CffontDrawPlated(font, "DEFAULTS", screen_back, TitleX, y);
            continue;
        }
        if (row == ControlsBackRow) {
            CffontDrawPlated(font, "BACK", screen_back, TitleX, y);
            continue;
        }
        CffontDrawPlated(font, ControlTitles[row], screen_back, TitleX, y);
        if (!rebindable) {
            CffontDrawPlated(font, ControlNameOn(DeviceHandheld, row), screen_back, KeyX, y);
            continue;
        }
        // The chosen column's cell on the chosen row stands in brackets; a
        // cell awaiting its new binding shows "...".
        for (int column = 0; column < 2; ++column) {
            const int device = column ? DevicePad : DeviceKeyboard;
            char cell[24];
            const bool chosen = row == s.row && column == s.column;
            const char* name = ControlNameOn(device, row);
            if (chosen && s.wait.control == row)
                snprintf(cell, sizeof cell, "[...]");
            else if (chosen)
                snprintf(cell, sizeof cell, "[%s]", name);
            else
                snprintf(cell, sizeof cell, " %s", name);
            // Starts one glyph early to make room for the bracket or space, so a name begins at
            // KeyX or PadX whether chosen or not.
            CffontDrawPlated(font, cell, screen_back, (column ? PadX : KeyX) - GlyphWidth, y);
        }
    }
    if (s.message[0]) DrawCentred(s.message, MessageY);
    char hint[64];
    if (s.wait.control >= 0) {
        // Keeps the division below from dividing by zero when no frame rate is set.
        const int fps = settings.defaultFps > 0 ? settings.defaultFps : 60;
        // Rounds up to whole seconds: at 60 frames a second 300 and 241 frames left both show 5,
        // 240 shows 4, and the last frame still shows 1.
        snprintf(hint, sizeof hint, "%d  %s: CANCEL", (s.wait.framesLeft + fps - 1) / fps,
                 s.wait.device == DevicePad ? "BACK" : "ESC");
    } else {
        // Dig chooses as well as confirm: a pad's south button is its player's yes.
        const int choose = LastInputDevice() == DevicePad ? ControlDig : ControlConfirm;
        if (platformComforts.moreWaysBack)
            snprintf(hint, sizeof hint, "%s: CHOOSE   %s: BACK", ControlName(choose),
                     ControlName(ControlDelete));
        else
            snprintf(hint, sizeof hint, "%s: CHOOSE", ControlName(choose));
    }
    DrawCentred(hint, HintY);
}

const Screen controlsScreen = {PumpEvents, StepControls, DrawControls, 0};

}  // namespace

void BeginControlsWait(ControlsWait& wait, int control, int device) {
    wait.control = control;
    wait.device = device;
    wait.framesLeft = FramesInMilliseconds(ControlsWaitSeconds * 1000, settings.defaultFps);
    wait.swapWith = -1;
}

// A cancel counts from either device. Any other press on the device not waited for falls through
// to the countdown, as if nothing was pressed. Frames that handle a press do not count down, and a
// held or refused press does not restart the time.
int StepControlsWait(ControlsWait& wait, int pressDevice, int press, int* holder) {
    int other = -1;
    if (holder) *holder = -1;
    if (wait.control < 0) return WaitGoesOn;
    int outcome = WaitGoesOn;
    if (press == NewPressCancel) {
        outcome = WaitCancelled;
    } else if (press == NewPressReserved && pressDevice == wait.device) {
        outcome = WaitRefused;
    } else if (press >= 0 && pressDevice == wait.device) {
        // A swap needs the same binding twice: if 7 is held, the first press stores 7 in swapWith
        // and the second swaps. Pressing a held 9 in between stores 9 instead, so 7 would ask
        // again.
        const int swap = press == wait.swapWith;
        const int result =
            Rebind(SetOf(wait.device), NamesOf(wait.device), wait.control, press, swap, &other);
        wait.swapWith = result == RebindHeld ? press : -1;
        outcome = result == RebindHeld      ? WaitHeld
                  : result == RebindSwapped ? WaitSwapped
                  : result == RebindDone    ? WaitBound
                                            : WaitRefused;
        if (holder) *holder = other;
        if (outcome == WaitBound || outcome == WaitSwapped) ApplyControls();
    } else if (--wait.framesLeft <= 0) {
        outcome = WaitTimedOut;
    }
    // A control of -1 is what marks the wait as over; held and refused presses leave it set for
    // another try.
    if (outcome == WaitBound || outcome == WaitSwapped || outcome == WaitCancelled || outcome == WaitTimedOut)
        wait.control = -1;
    return outcome;
}

// Both sets are complete before ApplyControls is called, once for all of them.
void ResetControlBindings() {
    for (int c = 0; c < ControlCount; ++c) {
        settings.keyControls[c] = DefaultKeyControls[c];
        settings.padControls[c] = DefaultPadControls[c];
    }
    ApplyControls();
}

int RunControlsScreen() {
    ControlsState& s = shown;
    s.row = 0;
    s.column = LastInputDevice() == DevicePad ? 1 : 0;
    s.delay = 0;
    s.wait.control = -1;
    // The button that opened the screen may still be down, and would otherwise choose the first
    // row at once.
    s.settle = 1;
    s.message[0] = '\0';
    return RunScreen(controlsScreen);
}
