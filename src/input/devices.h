#pragma once
// Inside the input only: the SDL side of the devices. devices.cpp holds what
// every build reads the same way (the keyboard's own keys, SDL's joystick);
// the _desktop and _gp2x files hold each build's pad, stand-in keys and
// window events. Nothing outside src/input/ includes this, so SDL's key
// codes and joysticks stay here.

#include <SDL.h>

#include "input/controls.h"
#include "input/input.h"

// The key numbers SDL gives this build.
constexpr int InputKeys = SDLK_LAST;
static_assert(InputKeys <= InputKeyRoom, "InputDevices has room for every key");

// A key that stands in for a flag.
struct InputKey {
    int key;    // SDLK code
    int index;  // InputIndex
};

// The web page's touch controls press keys no keyboard has: numbers past SDL
// 1.2's last key, which only the web's key emulation reaches, so a key moved
// in the controls leaves each touch control on its own control. In order:
// up, down, left, right, dig, confirm, delete, pause (web/index.html sends
// them).
constexpr int TouchKeyFirst = 1524;
constexpr int TouchKeyPause = TouchKeyFirst + 7;

// This build's keys beyond the pad's own set (the desktop's stand-ins for
// START, Y and the volume buttons; none on the handheld).
extern const InputKey* const platformInputKeys;
extern const int platformInputKeyCount;

// Starts SDL's joystick part and opens joystick index: none (after
// "Couldn't open joystick" where that is news) when it would not open.
void* OpenPad(int index);
// Closes what OpenPad opened (none: nothing).
void ClosePad(void* pad);
// The pad to read now, before each unsuppressed update: where pads come and
// go while the game runs (the web, where a pad shows itself only once a
// button on it is pressed), one that went away is closed and one that came
// is opened; elsewhere the pad opened at start-up, as it is.
void* FollowPad(void* opened, int index);
// The handheld's buttons, by the numbers the game reads: what the desktop's
// and the web's pad layouts are mapped onto.
enum HandheldButton {
    HandUp = 0,
    HandLeft = 2,
    HandDown = 4,
    HandRight = 6,
    HandStart = 8,
    HandSelect = 9,
    HandL = 10,
    HandR = 11,
    HandA = 12,
    HandB = 13,
    HandX = 14,
    HandY = 15,
};

// The left stick, leaning past its dead zone, as the handheld's pad.
void PressLeftStick(SDL_Joystick* joystick, unsigned char buttons[InputJoyButtons]);
// Which of the handheld's buttons (by its numbering) the opened pad holds
// down: the handheld reads its own buttons; the desktop maps a pad's
// buttons, hat and left stick onto them.
void ReadPad(SDL_Joystick* joystick, unsigned char buttons[InputJoyButtons]);
// Whether a joystick that could not be opened is worth the "Couldn't open
// joystick" line: the desktop stays quiet when there is no pad at all.
int ReportUnopenedPad();

// Classifies one event; for PlatformEventButton, *button is the joystick
// button the key stands for. The handheld has no window: always none.
int TranslatePlatformEvent(const SDL_Event& event, int* button);

// The bindings at the read (input/controls.cpp). The key a pressed key
// stands for with the shipped keys (a shipped key another control took
// stands for none, SDLK_UNKNOWN); every key as it is while no control moved.
int CanonicalKey(int key);
// Whether a key types its character (a key moved onto a control the name
// entry reads does not).
int KeyTypes(int key);
// The keyboard's state made the shipped keys' state: each control's key
// read where its shipped key lies. altHeld: an Alt key is down.
void TranslateBoundKeys(unsigned char keys[InputKeyRoom], int altHeld);
// The handheld button a pad button (a PadName) presses as bound, or -1.
int BoundPadButton(int padName);
// The index in ControlKeyNames of a key code, or -1.
int KeyNameOfCode(int key);
// The pad form's name (a PadName) of one of its raw buttons; NewPressCancel
// for the button that backs out (BACK), -1 for one no control may take.
int PadNameOfButton(int padButton);
// Forgets the keys and buttons the device reads remembered as down.
void ForgetPressMemory();
