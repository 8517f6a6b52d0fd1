#pragma once
// One game's rules frame by frame: the per-game start values, one pass of
// the frame loop with its counters and endings, and the game's own event
// handling (the pause and the close request) from the frame's input record. The screen that runs it is
// the game screen.

// How the game that runs ended, once StepGameFrame has said it has.
enum GameEnd { GameGoesOn, GameLost, GameWon };
extern GameEnd gameEnd;

struct GameCarry;

// Prepares a new game from what carries over from the last one (carry; the
// program's own course passes TakeGameCarry()): the first stage and start
// area, PlayState, the music.
// The screens begin a recorded game through BeginGame (screens/game_screen.h).
void StartGame(const GameCarry& carry);

struct FrameInput;

// The frame's events for the game, in order: START toggles the pause (not
// once the game is lost), losing the window's focus pauses.
void TakeFrameEvents(const FrameInput& frame);

// Whether the next StepGameFrame reads the controls: in game over (START
// cuts it short), and wherever the player step does. The screen samples the
// devices for a frame only then.
int GameFrameReadsDevices();

// One pass of the game's frame loop without the pause check, the drawing and
// the presentation: 1 while the game goes on, 0 when it has ended (also at
// the frame's close request). Reads nothing but frame.
int StepGameFrame(const FrameInput& frame);
