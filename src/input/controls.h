#pragma once
// The controls as the player has bound them (settings.keyControls and
// padControls), turned into the flags' canonical keys and buttons where the
// real devices are read, so that everything after the read (the fold, the
// scripted devices, the replays) sees the shipped layout; and the names the
// screens' hints give each control, on the device the player last used.

#include "settings/controls.h"

// The devices a hint may name.
enum InputDevice {
    DeviceKeyboard,
    DevicePad,
    DeviceHandheld,  // the GP2X's own buttons, which keep their letters
};

// The device the player last used: a key press is the keyboard, a pad
// button or a stick leaning is the pad. The desktop and the web start on
// the keyboard, the handheld on its buttons, and the handheld stays there.
int LastInputDevice();
void NoteInputDevice(int device);
// The device this build starts on.
extern const int platformStartDevice;

// The flag (an InputIndex) a control sets.
int ControlFlag(int control);

// Reads settings.keyControls and padControls again: after the settings are
// loaded and whenever the controls screen changes one.
void ApplyControls();
// Whether the player may bind this build's controls (not on the handheld,
// whose buttons are fixed).
int ControlsRebindable();

// The short name of the control's key or button on a device, as bound
// ("SPACE", "A", "B"): what the hints print.
const char* ControlNameOn(int device, int control);
// The same on the device the player last used.
const char* ControlName(int control);
// The confirm control's name on the last device (the result screen's line).
const char* ConfirmControlName();
// The short name of a key or pad button by its index in ControlKeyNames or
// ControlPadNames.
const char* KeyDisplayName(int key);
const char* PadDisplayName(int button);

// Whether the hints baked into the pictures are right as they are: the
// player is on the device this build starts on, with its shipped keys.
int PromptsAsDrawn();

// For the controls screen's "press the new key": the next key or pad
// button that went down since the last call, by its index in the names
// (*device the keyboard or the pad); NewPressReserved for a key no control
// may take (the volume keys, Alt), NewPressCancel for Escape or the pad's
// BACK, which give up the wait, NewPressNone when nothing new is down.
constexpr int NewPressNone = -1;
constexpr int NewPressReserved = -2;
constexpr int NewPressCancel = -3;
int TakeNewPress(int* device);
// What is down now counts as pressed already (the confirm that opened the wait).
void ForgetNewPresses();
// Where TakeNewPress reads from: the devices by default; a test scripts it.
extern int (*newPressSource)(int* device);
int ReadNewPress(int* device);

// As the program starts: the start device, the bindings of the settings
// read again, no press remembered (tests begin here).
void ResetControls();
