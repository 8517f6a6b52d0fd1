#pragma once
// The pad, the buttons and the keyboard folded into eleven "pressed" flags,
// refreshed once per frame by the screen that is running.

#include <SDL.h>

constexpr int InputCount = 11;

// Index of each flag in the record's arrays.
enum InputIndex {
    InputUp,
    InputDown,
    InputLeft,
    InputRight,
    InputB,
    InputA,
    InputX,
    InputY,
    InputStart,
    InputVolUp,
    InputVolDown,
};

struct CInput {
    int up, down, left, right;
    int buttonB, buttonA, buttonX, buttonY, buttonStart, buttonVolUp, buttonVolDown;
    int oneShot[InputCount];  // 1: report only the first update of a press
    int wasDown[InputCount];  // seen down by the previous unsuppressed update
    SDL_Joystick* joystick;   // the opened joystick, or none
};

// The program's input state, made by InitInput at start-up.
extern CInput* inputState;

// Joystick buttons 0..17 cover every button the game reads.
constexpr int InputJoyButtons = 18;
// The handheld's joystick button behind each flag, in flag order.
extern const int InputFlagButtons[InputCount];
constexpr int InputKeys = SDLK_LAST;

// What the devices hold down at one moment: the one thing CInputUpdate samples.
struct InputDevices {
    unsigned char buttons[InputJoyButtons];  // 1: joystick button down
    unsigned char keys[InputKeys];           // keyboard state bytes by SDLK code
};

// A key that stands in for a flag.
struct InputKey {
    int key;    // SDLK code
    int index;  // InputIndex
};

// Fills the devices' state for CInputUpdate; a test puts a scripted one here.
extern void (*inputReadDevices)(const CInput* input, InputDevices* devices);
// The default: the table buttons of the opened joystick and SDL's keyboard state.
void ReadInputDevices(const CInput* input, InputDevices* devices);

// This build's keys beyond the pad's own set (the desktop's stand-ins for
// START, Y and the volume buttons; none on the handheld).
extern const InputKey* const platformInputKeys;
extern const int platformInputKeyCount;
// Takes out what this build does not count as a press, on every unsuppressed
// update (on the desktop: Return from Alt+Enter, which switches to full
// screen, until Return is let go).
void PlatformFilterKeys(InputDevices& devices);

// Before SDL starts: on the desktop, asks the library to show every pad in
// SDL2's game-controller layout (the same numbering for every make), unless
// the player's environment already chooses. Nothing on the handheld.
void PreparePads();
// Which of the handheld's buttons (by its numbering) the opened pad holds
// down: the handheld reads its own buttons; the desktop maps a pad's
// buttons, hat and left stick onto them.
void ReadPad(SDL_Joystick* joystick, unsigned char buttons[InputJoyButtons]);
// The handheld button a pad button's event stands for, or -1.
int HandheldButtonOf(int padButton);
// Whether a joystick that could not be opened is worth the "Couldn't open
// joystick" line: the desktop stays quiet when there is no pad at all.
int ReportUnopenedPad();

// The record with every flag 0; opens joystick joystickIndex when useJoystick
// is non-zero. None (after "error:CInputInit") when out of memory.
CInput* CInputInit(int joystickIndex, int useJoystick);
// Start-up: CInputInit with the joystick settings, directions held and
// buttons one-shot; the record becomes inputState.
void InitInput();
// Once per frame after the events are pumped: sets the eleven flags. With
// suppress non-zero every flag is 0 and the memory of held buttons is kept.
void CInputUpdate(CInput* input, int suppress);
// The flags the devices hold, before the one-shot rule.
void FoldInputDevices(const InputDevices& devices, int flags[InputCount]);
// The volume buttons as the record holds them, once per frame by the title
// screen, the player step, the ranking screen and the name entry after they
// have updated it (none: nothing).
void HandleVolumeButtons(const CInput* input);
// Shut-down: closes the joystick and frees inputState.
void FreeInput();
