/*
 * Owns the input record and refreshes its flags. CInputUpdate clears them, lets inputReadDevices
 * fill a blank snapshot, filters and folds it, then applies the one-shot rule using wasDown.
 * InitInput must come first; while inputState is null, updates and volume handling given it do
 * nothing.
 */
#include "input/input.h"

#include "input/devices.h"

#include "settings/settings.h"
#include "sound/music.h"

#include <cstdio>
#include <cstdlib>
#include <cstring>

CInput* inputState = nullptr;
void (*inputReadDevices)(const CInput* input, InputDevices* devices) = ReadInputDevices;
// Indexed by InputIndex: InputB (4) gives button 13, InputA (5) gives 12.
const int InputFlagButtons[InputCount] = {0, 4, 2, 6, 13, 12, 14, 15, 8, 16, 17};

namespace {

int* FlagOf(CInput* input, int index) {
    int* flags[InputCount] = {
        &input->up,          &input->down,        &input->left,          &input->right,
        &input->buttonB,     &input->buttonA,     &input->buttonX,       &input->buttonY,
        &input->buttonStart, &input->buttonVolUp, &input->buttonVolDown,
    };
    return flags[index];
}

}  // namespace

void HoldInput(InputDevices* devices, int index) {
    if (index >= 0 && index < InputCount) devices->buttons[InputFlagButtons[index]] = 1;
}

CInput* CInputInit(int joystickIndex, int useJoystick) {
    CInput* input = static_cast<CInput*>(calloc(1, sizeof(CInput)));
    if (!input) {
        fputs("error:CInputInit", stderr);
        return nullptr;
    }
    // Kept even if OpenPad yields none, so FollowPad can still open a pad later.
    input->padIndex = useJoystick ? joystickIndex : -1;
    if (useJoystick) input->joystick = OpenPad(joystickIndex);
    return input;
}

void InitInput() {
    ApplyControls();
    inputState = CInputInit(settings.joystickNumber, settings.joyEnabled);
    if (!inputState) return;
    // InputRight is 3, so flags 0 to 3 repeat while held and 4 to 10 fire once per press.
    for (int i = 0; i < InputCount; i++) inputState->oneShot[i] = i > InputRight ? 1 : 0;
}

void CInputUpdate(CInput* input, int suppress) {
    if (!input) return;
    for (int i = 0; i < InputCount; i++) *FlagOf(input, i) = 0;
    // Leaves before wasDown changes, so a button held throughout the suppression is not reported
    // as a new press afterwards.
    if (suppress) return;

    if (input->padIndex >= 0) input->joystick = FollowPad(input->joystick, input->padIndex);
    InputDevices devices;
    memset(&devices, 0, sizeof devices);
    if (inputReadDevices) inputReadDevices(input, &devices);
    PlatformFilterKeys(devices);
    int flags[InputCount] = {};
    FoldInputDevices(devices, flags);

    for (int i = 0; i < InputCount; i++) {
        if (!flags[i]) {
            input->wasDown[i] = 0;
            continue;
        }
        // A one-shot button held for three updates gives 1, 0, 0; only an update that sees it up
        // rearms it.
        if (input->oneShot[i] && input->wasDown[i]) flags[i] = 0;
        input->wasDown[i] = 1;
        *FlagOf(input, i) = flags[i];
    }
}

void FreeInput() {
    if (!inputState) return;
    ClosePad(inputState->joystick);
    free(inputState);
    inputState = nullptr;
}

void HandleVolumeButtons(const CInput* input) {
    if (input) ApplyVolumeButtons(input->buttonVolUp, input->buttonVolDown);
}
