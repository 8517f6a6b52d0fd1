#include "input/devices.h"

// A browser shows every pad it knows in its standard layout (the same
// numbers for every make), mapped here onto the handheld's buttons as the
// desktop maps SDL2's layout. A browser shows a pad to the page only once a
// button on it has been pressed, and pads come and go, so the pad is looked
// for before every update rather than once at start-up.

// From the page's own library (web/delvo_library.js).
extern "C" {
// The browser's slot of the pad to open: slot index when a pad is there,
// else the first pad there is, else -1.
int delvo_pad_slot(int index);
// Whether a pad is still connected in that slot.
int delvo_pad_present(int slot);
// Forgets what the emulation saw of a pad it has just opened, so that the
// buttons already down (the press that showed the pad) come as presses.
void delvo_pad_fresh(SDL_Joystick* pad);
}

namespace {

// The standard layout's buttons 0..15 (south, east, west, north, the
// shoulders, the triggers, back, start, the two stick clicks, the d-pad up,
// down, left and right) as handheld buttons: the same actions as on the
// desktop, where south digs like B and east deletes like A; by the names
// the bindings give them (the triggers and back press nothing).
constexpr int LayoutBack = 8;
constexpr int LayoutNames[] = {
    PadA, PadB,     PadX,         PadY,          PadLeftShoulder, PadRightShoulder, -1,      -1,
    -1,   PadStart, PadLeftStick, PadRightStick, PadUp,           PadDown,          PadLeft, PadRight,
};
constexpr int LayoutButtonCount = sizeof LayoutNames / sizeof LayoutNames[0];

}  // namespace

void PreparePads() {}

int HandheldButtonOf(int padButton) {
    if (padButton < 0 || padButton >= LayoutButtonCount) return -1;
    return BoundPadButton(LayoutNames[padButton]);
}

int PadNameOfButton(int padButton) {
    if (padButton < 0 || padButton >= LayoutButtonCount) return -1;
    return padButton == LayoutBack ? NewPressCancel : LayoutNames[padButton];
}

void ReadPad(SDL_Joystick* joystick, unsigned char buttons[InputJoyButtons]) {
    const int count = SDL_JoystickNumButtons(joystick);
    for (int b = 0; b < count; b++) {
        const int button = HandheldButtonOf(b);
        if (button >= 0 && SDL_JoystickGetButton(joystick, b) == 1) buttons[button] = 1;
    }
    PressLeftStick(joystick, buttons);
}

void* FollowPad(void* opened, int index) {
    SDL_Joystick* pad = static_cast<SDL_Joystick*>(opened);
    if (pad && !delvo_pad_present(SDL_JoystickIndex(pad))) {
        SDL_JoystickClose(pad);
        pad = nullptr;
    }
    if (!pad) {
        const int slot = delvo_pad_slot(index);
        if (slot >= 0) pad = SDL_JoystickOpen(slot);
        if (pad) delvo_pad_fresh(pad);
    }
    return pad;
}

int ReportUnopenedPad() {
    // A pad may show itself at any time; none at start-up is no news (the
    // emulation counts the browser's empty slots as pads).
    return delvo_pad_slot(0) >= 0;
}
