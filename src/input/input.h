#pragma once
// The pad, the buttons and the keyboard folded into eleven "pressed" flags,
// refreshed once per frame by the screen that is running (the game's rules
// are handed the record). What the devices hold comes through one seam,
// inputReadDevices: the build's SDL form (input/devices.h, inside the input
// only) or a script that holds the controls by name.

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
    void* joystick;           // the opened pad as the device form holds it, or none
    int padIndex;             // the pad asked for (JOYSTICK_NUMBER), or -1: none is read
};

// The program's input state, made by InitInput at start-up.
extern CInput* inputState;

// Joystick buttons 0..17 cover every button the game reads.
constexpr int InputJoyButtons = 18;
// The handheld's joystick button behind each flag, in flag order.
extern const int InputFlagButtons[InputCount];
// Room for every key number of the device form (SDL 1.2 numbers its keys
// below 323, the web's emulation below 1536).
constexpr int InputKeyRoom = 1536;

// What the devices hold down at one moment: the one thing CInputUpdate samples.
struct InputDevices {
    unsigned char buttons[InputJoyButtons];  // 1: joystick button down
    unsigned char keys[InputKeyRoom];        // keyboard state bytes by the device form's key number
};

// Fills the devices' state for CInputUpdate; a test puts a scripted one here.
extern void (*inputReadDevices)(const CInput* input, InputDevices* devices);
// The default, the SDL form: the table buttons of the opened pad and the
// keyboard's state.
void ReadInputDevices(const CInput* input, InputDevices* devices);
// The scripted form's one move: holds control index (an InputIndex) down
// the way the pad's own button for it does, the same on every build.
void HoldInput(InputDevices* devices, int index);

// Takes out what this build does not count as a press, on every unsuppressed
// update (on the desktop: Return from Alt+Enter, which switches to full
// screen, until Return is let go).
void PlatformFilterKeys(InputDevices& devices);

// Before SDL starts: on the desktop, asks the library to show every pad in
// SDL2's game-controller layout (the same numbering for every make), unless
// the player's environment already chooses. Nothing on the handheld.
void PreparePads();
// The handheld button a pad button's event stands for, or -1.
int HandheldButtonOf(int padButton);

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
