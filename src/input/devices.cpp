/*
 * Turns the keyboard and pad state into control flags, and separately finds single new presses for
 * binding controls. ReadInputDevices fills a device record and maps bound keys back to the shipped
 * ones, so FoldInputDevices can work from fixed tables. ReadNewPress instead compares the raw
 * devices with its own memory of what was down.
 */
#include "input/devices.h"

#include <cstdio>
#include <cstring>

namespace {

// The keyboard's own set, in the order it is read.
const InputKey keys[] = {
    {SDLK_UP, InputUp},   {SDLK_DOWN, InputDown},   {SDLK_RIGHT, InputRight}, {SDLK_LEFT, InputLeft},
    {SDLK_SPACE, InputB}, {SDLK_BACKSPACE, InputA}, {SDLK_RETURN, InputX},
};

// The touch controls but pause, which stands in for START with the
// platform's keys so that its press is an event too.
const InputKey touchKeys[] = {
    {TouchKeyFirst, InputUp},        {TouchKeyFirst + 1, InputDown}, {TouchKeyFirst + 2, InputLeft},
    {TouchKeyFirst + 3, InputRight}, {TouchKeyFirst + 4, InputB},    {TouchKeyFirst + 5, InputX},
    {TouchKeyFirst + 6, InputA},
};

// Only sets flags and clears none, so several tables can add to the same array in any order.
void FoldKeys(const InputDevices& devices, const InputKey* table, int count, int flags[InputCount]) {
    for (int i = 0; i < count; i++) {
        const int key = table[i].key;
        if (key < 0 || key >= InputKeys) continue;
        if (devices.keys[key] != 1) continue;
        flags[table[i].index] = 1;
    }
}

// The pad's buttons at the last read, one bit each: a button going down
// makes the pad the device the player last used.
unsigned padHeld = 0;

// Only a bit that was clear at the last read counts: held 5 after padHeld 1 leaves 4, a new press.
// A button merely kept down doesn't take the hints back from the keyboard.
void NotePadPresses(const unsigned char buttons[InputJoyButtons]) {
    unsigned held = 0;
    for (int b = 0; b < InputJoyButtons; ++b)
        if (buttons[b]) held |= 1u << b;
    if (held & ~padHeld) NoteInputDevice(DevicePad);
    padHeld = held;
}

}  // namespace

void ReadInputDevices(const CInput* input, InputDevices* devices) {
    if (input && input->joystick) {
        ReadPad(static_cast<SDL_Joystick*>(input->joystick), devices->buttons);
        NotePadPresses(devices->buttons);
    }
    int count = 0;
    const Uint8* state = SDL_GetKeyState(&count);
    // Copied because TranslateBoundKeys rewrites the array; SDL's own state stays as ReadNewPress
    // needs it, with the physical keys.
    if (state && count > 0) memcpy(devices->keys, state, count < InputKeys ? count : InputKeys);
    // Taken before the translation, which may rewrite key entries.
    const int alt = devices->keys[SDLK_LALT] == 1 || devices->keys[SDLK_RALT] == 1;
    TranslateBoundKeys(devices->keys, alt);
}

namespace {

// What ReadNewPress saw down at its last call.
struct PressMemory {
    unsigned char keys[InputKeys];
    unsigned char buttons[32];
};
PressMemory pressMemory;

}  // namespace

int (*newPressSource)(int* device) = ReadNewPress;

// Anything still held afterwards counts as a new press at the next read.
void ForgetPressMemory() {
    memset(&pressMemory, 0, sizeof pressMemory);
    padHeld = 0;
}

int TakeNewPress(int* device) {
    return newPressSource ? newPressSource(device) : NewPressNone;
}

// One call reports one press at most, so this repeats until none is left. A scripted
// newPressSource must therefore come to NewPressNone at some point.
void ForgetNewPresses() {
    int device = 0;
    while (TakeNewPress(&device) != NewPressNone) {
    }
}

// Stops at the first new press, keyboard before pad. Later keys stay unrecorded, so of two pressed
// together the second is returned by the next call.
int ReadNewPress(int* device) {
    PressMemory& m = pressMemory;
    int count = 0;
    const Uint8* state = SDL_GetKeyState(&count);
    if (count > InputKeys) count = InputKeys;
    for (int k = 1; state && k < count; ++k) {
        const bool down = state[k] == 1, was = m.keys[k] != 0;
        // Stored before the return, releases too, so a held key is reported once and can be
        // reported again after it is let go.
        m.keys[k] = down;
        if (!down || was) continue;
        *device = DeviceKeyboard;
        NoteInputDevice(DeviceKeyboard);
        if (k == SDLK_ESCAPE) return NewPressCancel;
        const int name = KeyNameOfCode(k);
        // An unnamed key gives -1, which equals NewPressNone, so it has to be turned into
        // NewPressReserved.
        return name >= 0 ? name : NewPressReserved;
    }
    SDL_Joystick* pad = inputState ? static_cast<SDL_Joystick*>(inputState->joystick) : nullptr;
    const int buttons = pad ? SDL_JoystickNumButtons(pad) : 0;
    for (int b = 0; b < buttons && b < 32; ++b) {
        const bool down = SDL_JoystickGetButton(pad, b) == 1, was = m.buttons[b] != 0;
        m.buttons[b] = down;
        if (!down || was) continue;
        *device = DevicePad;
        NoteInputDevice(DevicePad);
        const int name = PadNameOfButton(b);
        return name >= 0 || name == NewPressCancel ? name : NewPressReserved;
    }
    return NewPressNone;
}

void FoldInputDevices(const InputDevices& devices, int flags[InputCount]) {
    for (int i = 0; i < InputCount; i++)
        if (devices.buttons[InputFlagButtons[i]] == 1) flags[i] = 1;
    FoldKeys(devices, keys, sizeof keys / sizeof keys[0], flags);
    FoldKeys(devices, platformInputKeys, platformInputKeyCount, flags);
    FoldKeys(devices, touchKeys, sizeof touchKeys / sizeof touchKeys[0], flags);
}

void* OpenPad(int index) {
    SDL_Init(SDL_INIT_JOYSTICK);
    SDL_Joystick* joystick = SDL_JoystickOpen(index);
    if (!joystick && ReportUnopenedPad()) printf("Couldn't open joystick \n");
    return joystick;
}

// Marks the direction buttons' own entries, so the fold treats stick and buttons alike. Each axis
// is tested alone: x -15000 with y 13000 presses left and down.
void PressLeftStick(SDL_Joystick* joystick, unsigned char buttons[InputJoyButtons]) {
    // How far the stick must lean before it counts, out of 32767.
    constexpr int StickDeadZone = 12000;
    if (SDL_JoystickNumAxes(joystick) < 2) return;
    const int x = SDL_JoystickGetAxis(joystick, 0);
    const int y = SDL_JoystickGetAxis(joystick, 1);
    if (x <= -StickDeadZone) buttons[InputFlagButtons[InputLeft]] = 1;
    if (x >= StickDeadZone) buttons[InputFlagButtons[InputRight]] = 1;
    if (y <= -StickDeadZone) buttons[InputFlagButtons[InputUp]] = 1;
    if (y >= StickDeadZone) buttons[InputFlagButtons[InputDown]] = 1;
}

void ClosePad(void* pad) {
    // A pad can be closed only while SDL's joystick subsystem is still up.
    if (pad && SDL_WasInit(SDL_INIT_JOYSTICK)) SDL_JoystickClose(static_cast<SDL_Joystick*>(pad));
}
