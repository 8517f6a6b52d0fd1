#pragma once
// The title screen: the title picture over a diagonally scrolling tiled
// background, and the menu of six choices, the chosen one wobbling.

#include "input/input.h"

// Menu choices and what RunTitleScreen returns for them.
constexpr int TitleStartGame = 2;
constexpr int TitleLeave = 0;

// The menu's choices, top to bottom.
enum TitleChoice {
    TitleChoiceStart,      // a ranked game, or an assisted one when the options' assist is on
    TitleChoicePractice,   // the practice game's stage choice, then the game
    TitleChoiceRankings,   // the ranking pages, the statistics the third
    TitleChoiceOptions,    // the options screen
    TitleChoiceHowToPlay,  // the pages of how to play
    TitleChoiceLeave,      // out of the program
    TitleChoices
};

// The menu's state while the title screen runs.
struct TitleMenu {
    int menuChoice;   // a TitleChoice
    int repeatDelay;  // frames during which up and down are ignored
    int wobbleIndex;  // 0..39
};

// What a game started from the title plays: a ranked game, an assisted one
// (steps 1..3, START with the options' assist on), or practice from a stage
// reached (PRACTICE).
constexpr int TitleModeRanked = 0;
constexpr int TitleModeFirstPractice = 4;  // practice from stage 1; + 1 per stage after

// A mode's name: "RANKED GAME", "ASSIST 2", "PRACTICE FROM 300m".
void FormatTitleMode(int mode, char* text, int size);
// Sets the game screen's kind, assist step and start stage for a mode.
void ChooseTitleMode(int mode);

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

// What START plays now, the ranked game or an assist step, and a new
// choice of it (the options' assist row); anything else is the ranked game.
int TitleGameModeNow();
void SetTitleGameMode(int mode);
