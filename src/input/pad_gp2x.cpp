#include "input/devices.h"

// The handheld's pad is its own buttons, numbered as the game reads them.

void PreparePads() {}

void ReadPad(SDL_Joystick* joystick, unsigned char buttons[InputJoyButtons]) {
    for (int i = 0; i < InputCount; i++)
        if (SDL_JoystickGetButton(joystick, InputFlagButtons[i]) == 1) buttons[InputFlagButtons[i]] = 1;
}

// The handheld's own buttons are always there.
void* FollowPad(void* opened, int) {
    return opened;
}

int HandheldButtonOf(int padButton) {
    return padButton;
}

int ReportUnopenedPad() {
    return 1;
}

// The handheld's buttons are fixed.
int PadNameOfButton(int) {
    return -1;
}
