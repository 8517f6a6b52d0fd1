#pragma once
// One game from the title screen's "start" to its end: the per-game start
// values, the frame loop with its counters and endings, the pause screen, and
// the event pump every screen runs once per frame.

// Set when the window system asks the program to close (the desktop's close
// button): every screen then ends at once and the program leaves through its
// normal path, saving the rankings.
extern int quitRequested;

// Prepares a new game: the first stage and start area, PlayState, the music.
void StartGame();

// Runs the game until it has ended and its result is recorded.
void RunGame();

// The pause screen over the dimmed game: 0 to resume, 1 to quit the game.
int RunPauseScreen();

// Empties the event queue: START toggles the pause (not once the game is
// lost), losing the window's focus pauses, a close request sets quitRequested.
void PollEvents();

// One pass of the game's frame loop without the pause check, the drawing and
// the presentation: 1 while the game goes on, 0 when it has ended.
int StepGameFrame();
