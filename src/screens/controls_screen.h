#pragma once
// The controls, reached from the options: each action's key and pad button,
// one changed at a time by pressing the new one within a few seconds
// ("press the new key"), and the shipped set back with DEFAULTS. A key
// another action holds is refused at the first press; pressing it again
// while the screen asks swaps the two. A change applies at once; the
// options screen writes the changed lines as it is left. The handheld
// lists its fixed buttons only.

// The rows below the actions.
constexpr int ControlsDefaultsRow = 9;  // ControlCount
constexpr int ControlsBackRow = 10;
constexpr int ControlsRowCount = 11;

// Seconds the screen waits for the new key.
constexpr int ControlsWaitSeconds = 5;

// The wait for one control's new key or button.
struct ControlsWait {
    int control;     // the control, or -1: no wait
    int device;      // DeviceKeyboard or DevicePad: presses on the other do nothing
    int framesLeft;  // till it gives up
    int swapWith;    // the binding a first press found held, or -1
};
void BeginControlsWait(ControlsWait& wait, int control, int device);

// How a frame of the wait went.
enum WaitOutcome {
    WaitGoesOn,     // nothing new pressed (or on the other device)
    WaitBound,      // the control has the new binding
    WaitSwapped,    // and the control that held it has this one's old one
    WaitHeld,       // another control holds it: a second press swaps (the wait goes on)
    WaitRefused,    // a key or button no control may take (the wait goes on)
    WaitCancelled,  // Escape or BACK: nothing changed
    WaitTimedOut,   // ControlsWaitSeconds went by: nothing changed
};
// One frame of the wait, given TakeNewPress's answer and its device; the
// binding is made in the settings and applied at once. *holder (may be
// none) is the control that held the pressed binding, or -1.
int StepControlsWait(ControlsWait& wait, int pressDevice, int press, int* holder);

// DEFAULTS: every key and pad button back as shipped.
void ResetControlBindings();

// Runs the screen from the options: 0 when a close request ended it, else 1.
int RunControlsScreen();
