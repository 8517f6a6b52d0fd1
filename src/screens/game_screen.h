#pragma once
// The game screen: one game from the title's "start" to its end, with the
// pause screen over it and the name entry after it.

struct GameCarry;

// Prepares a new game (StartGame from carry), recorded when replays are
// recorded and none is being played back.
void BeginGame(const GameCarry& carry);

// Runs the game prepared by BeginGame until it has ended and its result is
// recorded.
void RunGame();

// The pause screen over the dimmed game: 0 to resume, 1 to quit the game.
int RunPauseScreen();

// One frame of the game as the game screen plays it, the pause aside: the
// frame's input (the devices sampled only where the rules take them), the
// rules' step, then the volume buttons where the player step took the
// controls. StepGameFrame's result.
int PlayGameFrame();
