#pragma once
// One game's rules frame by frame: the per-game start values, one pass of
// the frame loop with its counters and endings, and the game's own event
// handling (the pause and the close request). The screen that runs it is
// the game screen.

// How the game that runs ended, once StepGameFrame has said it has.
enum GameEnd { GameGoesOn, GameLost, GameWon };
extern GameEnd gameEnd;

// Prepares a new game: the first stage and start area, PlayState, the music.
void StartGame();

// Empties the event queue: START toggles the pause (not once the game is
// lost), losing the window's focus pauses, a close request sets quitRequested.
void PollEvents();

struct CInput;

// One pass of the game's frame loop without the pause check, the drawing and
// the presentation: 1 while the game goes on, 0 when it has ended. Updates
// input (none: nothing held) where the rules read it.
int StepGameFrame(CInput* input);
