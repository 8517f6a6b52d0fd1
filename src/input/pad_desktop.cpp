#include "input/devices.h"

#include <cstdlib>

// A desktop pad is any make: in SDL2's game-controller layout every one
// numbers its buttons the same way, and this maps them onto the handheld's.
namespace {

// The game-controller layout's buttons 0..14 (south, east, west, north,
// back, guide, start, the two stick clicks, the shoulders, the d-pad up,
// down, left and right) by the names the bindings give them; as shipped,
// the south face button digs like B, the east one deletes like A. Back is
// always SELECT; the guide button is the system's.
constexpr int LayoutBack = 4;
constexpr int LayoutNames[] = {
    PadA,
    PadB,
    PadX,
    PadY,
    -1,
    -1,
    PadStart,
    PadLeftStick,
    PadRightStick,
    PadLeftShoulder,
    PadRightShoulder,
    PadUp,
    PadDown,
    PadLeft,
    PadRight,
};
constexpr int LayoutButtonCount = sizeof LayoutNames / sizeof LayoutNames[0];

const char* const LayoutVariable = "SDL12COMPAT_USE_GAME_CONTROLLERS";

// Off only when the player's environment turned it off.
bool ControllerLayout() {
    const char* value = getenv(LayoutVariable);
    if (!value) return false;
    return value[0] != '\0' && value[0] != '0' && value[0] != 'f' && value[0] != 'F';
}

void Press(unsigned char buttons[InputJoyButtons], int button) {
    if (button >= 0 && button < InputJoyButtons) buttons[button] = 1;
}

}  // namespace

void PreparePads() {
    setenv(LayoutVariable, "1", 0);
}

int HandheldButtonOf(int padButton) {
    if (!ControllerLayout()) return padButton;
    if (padButton < 0 || padButton >= LayoutButtonCount) return -1;
    if (padButton == LayoutBack) return HandSelect;
    return BoundPadButton(LayoutNames[padButton]);
}

int PadNameOfButton(int padButton) {
    if (!ControllerLayout() || padButton < 0 || padButton >= LayoutButtonCount) return -1;
    return padButton == LayoutBack ? NewPressCancel : LayoutNames[padButton];
}

void ReadPad(SDL_Joystick* joystick, unsigned char buttons[InputJoyButtons]) {
    const int count = SDL_JoystickNumButtons(joystick);
    for (int b = 0; b < count; b++)
        if (SDL_JoystickGetButton(joystick, b) == 1) Press(buttons, HandheldButtonOf(b));
    // A pad the layout does not cover (the player turned it off) may have a hat.
    if (SDL_JoystickNumHats(joystick) > 0) {
        const Uint8 hat = SDL_JoystickGetHat(joystick, 0);
        if (hat & SDL_HAT_UP) Press(buttons, HandUp);
        if (hat & SDL_HAT_DOWN) Press(buttons, HandDown);
        if (hat & SDL_HAT_LEFT) Press(buttons, HandLeft);
        if (hat & SDL_HAT_RIGHT) Press(buttons, HandRight);
    }
    PressLeftStick(joystick, buttons);
}

// The pad is opened at start-up.
void* FollowPad(void* opened, int) {
    return opened;
}

int ReportUnopenedPad() {
    // No pad at all is the ordinary desktop; a pad that would not open is news.
    return SDL_WasInit(SDL_INIT_JOYSTICK) == 0 || SDL_NumJoysticks() > 0;
}
