#pragma once
// The title screen: the title picture over a diagonally scrolling tiled
// background, and the menu of three choices, the chosen one wobbling.

#include "input/input.h"

// Menu choices and what RunTitleScreen returns for them.
constexpr int TitleStartGame = 2;
constexpr int TitleLeave = 0;

// The menu's state while the title screen runs.
struct TitleMenu {
    int menuChoice;   // 0 start a game, 1 rankings, 2 leave
    int repeatDelay;  // frames during which up and down are ignored
    int wobbleIndex;  // 0..39
};

// One frame of menu movement from the input state: up and down move the
// choice (with the menu sound) and block both for 14 frames.
void MoveTitleMenu(TitleMenu& menu, const CInput& input);

// Escape pressed on a desktop keyboard since the last frame: the first puts
// the choice on leaving (with the menu sound), one more there is true: leave.
bool EscapeOnTitle(TitleMenu& menu);

// Runs the title screen until the player starts a game (2) or leaves (0).
int RunTitleScreen();

// The sideways wobble of the selected choice, 40 steps.
int TitleWobble(int index);

// The title's line of the player's best ranked depth and score.
void FormatTitleBest(char* text, int size);
