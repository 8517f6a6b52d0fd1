#pragma once
// One frame's input as a record: the controls after the fold, the filter and
// the one-shot rule, and the frame's events in the order they came. The
// screen that runs fills it once per frame through ReadFrameInput; the
// game's rules and the pause screen take only the record.

#include "input/input.h"

// What this platform makes of a window-system or keyboard event.
enum PlatformEvent {
    PlatformEventNone,
    PlatformEventButton,     // a key standing in for a joystick button
    PlatformEventQuit,       // the window's close button
    PlatformEventFocusLost,  // the window lost the input focus
};

// Joystick buttons the screens read from events.
constexpr int JoyButtonStart = 8;
constexpr int JoyButtonSelect = 9;
constexpr int JoyButtonY = 15;
constexpr int JoyButtonVolUp = 16;
constexpr int JoyButtonVolDown = 17;

// Events one frame keeps; more wait in the queue for the next frame (no
// hand or window makes that many in a sixtieth of a second).
constexpr int FrameEventRoom = 32;

// One event that counts: the joystick button it presses (a real one or a
// stand-in key), or -1, and the platform event it is (a PlatformEvent).
struct FrameEvent {
    int button;
    int other;
};

struct FrameInput {
    int controls[InputCount];  // by InputIndex; all 0 when the devices were not read
    int devicesRead;           // 1: the devices were sampled for this frame
    int quit;                  // a close request came (quitRequested is set)
    int eventCount;
    FrameEvent events[FrameEventRoom];
};

// The frame's input: the waiting events up to the one lastEvent answers
// (none: all of them), then, when readDevices is non-zero and no close
// request came, the devices through CInputUpdate (input none: nothing held).
// Where the rules would not read the devices, they are not sampled, so that
// the one-shot memory moves only when the rules see the controls.
void ReadFrameInput(CInput* input, int readDevices, int (*lastEvent)(int button, int other),
                    FrameInput& frame);
// The record's flags as input holds them after its last update (none: 0).
void CopyControls(const CInput* input, int controls[InputCount]);
