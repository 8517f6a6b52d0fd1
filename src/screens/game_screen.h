#pragma once
// The game screen: one game from the title's "start" to its end, with the
// pause screen over it and the name entry after it.

// Runs the game prepared by StartGame until it has ended and its result is
// recorded.
void RunGame();

// The pause screen over the dimmed game: 0 to resume, 1 to quit the game.
int RunPauseScreen();
