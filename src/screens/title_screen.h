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

// What START plays, chosen with left and right while it is the choice: a
// ranked game, an assisted one (steps 1..3), or practice from a stage reached.
constexpr int TitleModeRanked = 0;
constexpr int TitleModeFirstPractice = 4;  // practice from stage 1; + 1 per stage after

// The modes the player may choose now: ranked, three assists, and practice
// from each stage reached up to reachedStage.
int TitleModeCount(int reachedStage);
// Left (-1) or right (+1) over the modes, wrapping.
int NextTitleMode(int mode, int step, int reachedStage);
// The line shown for a mode, "< ... >".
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

// What START plays now, and a new choice of it (the options' assist row).
int TitleGameModeNow();
void SetTitleGameMode(int mode);

// What RANKING opens, chosen with left and right while it is the choice.
enum TitleRankingChoice { TitleOpensRankings, TitleOpensOptions, TitleOpensHowToPlay, TitleRankingChoices };
// Its line, "< ... >".
const char* TitleRankingLine(int choice);
