#pragma once
// The game screen: one game from the title's "start" to its end, with the
// pause screen over it and the name entry after it.

struct Game;
struct GameCarry;

// Prepares g as a new game (StartGame from carry), recorded when replays are
// recorded and none is being played back; without g, the program's own game.
void BeginGame(Game& g, const GameCarry& carry);
void BeginGame(const GameCarry& carry);

// Runs the game prepared by BeginGame until it has ended and, for the
// program's own game, its result is recorded. A replay's playback runs a
// game of its own, which nothing after its end reads.
void RunGame(Game& g);
void RunGame();

// The pause screen over the dimmed game: 0 to resume, 1 to quit the game.
int RunPauseScreen();

// One frame of the game as the game screen plays it, the pause aside: the
// frame's input (the devices sampled only where the rules take them), the
// rules' step, then the volume buttons where the player step took the
// controls. StepGameFrame's result.
int PlayGameFrame(Game& g);

// 1 (the default): a game's end shows its result and adds it to the
// statistics. The tools that record games for the build set it to 0.
extern int gameResultsKept;

// The kind of game RunGame plays, a PlayKind; the title sets it before each
// game. Only a ranked game reaches the rankings and their replays.
extern int gamePlayKind;
// The stage a practice game starts in, 0 for any other.
extern int gameStartStage;
// The assist step of an assisted game (1..3), 0 for any other.
extern int gameAssistStep;

// The title's chosen game prepared, in place of StartGame: an assisted
// game's air settings for this game only (RunGame puts the player's back),
// a practice game at the top of its stage.
void StartChosenGame();

// "PRACTICE" or "ASSIST n" while such a game is played, else "".
const char* GameKindMark();

struct GameSummary;
// The finished game, as its result screen and the statistics take it.
void SummariseGame(GameSummary& summary);
