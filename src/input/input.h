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
