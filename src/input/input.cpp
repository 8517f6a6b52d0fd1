#include "input/input.h"

#include "settings/settings.h"
#include "sound/music.h"

#include <cstdio>
#include <cstdlib>
#include <cstring>

CInput* inputState = nullptr;
void (*inputReadDevices)(const CInput* input, InputDevices* devices) = ReadInputDevices;
const int InputFlagButtons[InputCount] = {0, 4, 2, 6, 13, 12, 14, 15, 8, 16, 17};

namespace {

// The keyboard's own set, in the order it is read.
const InputKey keys[] = {
    {SDLK_UP, InputUp},       {SDLK_DOWN, InputDown},      {SDLK_RIGHT, InputRight},
    {SDLK_LEFT, InputLeft},   {SDLK_SPACE, InputB},        {SDLK_BACKSPACE, InputA},
    {SDLK_RETURN, InputX},
};

int* FlagOf(CInput* input, int index) {
    int* flags[InputCount] = {
        &input->up,      &input->down,    &input->left,        &input->right,
        &input->buttonB, &input->buttonA, &input->buttonX,     &input->buttonY,
        &input->buttonStart, &input->buttonVolUp, &input->buttonVolDown,
    };
    return flags[index];
}

void FoldKeys(const InputDevices& devices, const InputKey* table, int count,
              int flags[InputCount]) {
    for (int i = 0; i < count; i++) {
        const int key = table[i].key;
        if (key < 0 || key >= InputKeys) continue;
        if (devices.keys[key] != 1) continue;
        flags[table[i].index] = 1;
    }
}

}  // namespace

void ReadInputDevices(const CInput* input, InputDevices* devices) {
    if (input && input->joystick) ReadPad(input->joystick, devices->buttons);
    int count = 0;
    const Uint8* state = SDL_GetKeyState(&count);
    if (state && count > 0) memcpy(devices->keys, state, count < InputKeys ? count : InputKeys);
}

void FoldInputDevices(const InputDevices& devices, int flags[InputCount]) {
    for (int i = 0; i < InputCount; i++)
        if (devices.buttons[InputFlagButtons[i]] == 1) flags[i] = 1;
    FoldKeys(devices, keys, sizeof keys / sizeof keys[0], flags);
    FoldKeys(devices, platformInputKeys, platformInputKeyCount, flags);
}

CInput* CInputInit(int joystickIndex, int useJoystick) {
    CInput* input = static_cast<CInput*>(calloc(1, sizeof(CInput)));
    if (!input) {
        fputs("error:CInputInit", stderr);
        return nullptr;
    }
    if (useJoystick) {
        SDL_Init(SDL_INIT_JOYSTICK);
        input->joystick = SDL_JoystickOpen(joystickIndex);
        if (!input->joystick && ReportUnopenedPad()) printf("Couldn't open joystick \n");
    }
    return input;
}

void InitInput() {
    inputState = CInputInit(settings.joystickNumber, settings.joyEnabled);
    if (!inputState) return;
    for (int i = 0; i < InputCount; i++) inputState->oneShot[i] = i > InputRight ? 1 : 0;
}

void CInputUpdate(CInput* input, int suppress) {
    if (!input) return;
    for (int i = 0; i < InputCount; i++) *FlagOf(input, i) = 0;
    if (suppress) return;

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
        if (input->oneShot[i] && input->wasDown[i]) flags[i] = 0;
        input->wasDown[i] = 1;
        *FlagOf(input, i) = flags[i];
    }
}

void FreeInput() {
    if (!inputState) return;
    if (inputState->joystick && SDL_WasInit(SDL_INIT_JOYSTICK))
        SDL_JoystickClose(inputState->joystick);
    free(inputState);
    inputState = nullptr;
}

void HandleVolumeButtons(const CInput* input) {
    if (input) ApplyVolumeButtons(input->buttonVolUp, input->buttonVolDown);
}
