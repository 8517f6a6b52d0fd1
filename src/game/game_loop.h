#pragma once
// One game's rules frame by frame: the per-game start values, one pass of
// the frame loop with its counters and endings, and the game's own event
// handling (the pause and the close request) from the frame's input record.
// The screen that runs it is the game screen. Each takes the Game it works
// on (field/game_state.h; the program's own is `game`).

struct Game;
struct GameCarry;

// Prepares g as a new game from what carries over from the last one (carry;
// the program's own course passes TakeGameCarry(game)): the first stage and
// start area, the play state, the bursts, the end, the music.
// The screens begin a recorded game through BeginGame (screens/game_screen.h).
void StartGame(Game& g, const GameCarry& carry);

struct FrameInput;

// The frame's events for the game, in order: START toggles the pause (not
// once the game is lost), losing the window's focus pauses.
void TakeFrameEvents(Game& g, const FrameInput& frame);

// Whether the next StepGameFrame reads the controls: in game over (START
// cuts it short), and wherever the player step does. The screen samples the
// devices for a frame only then.
int GameFrameReadsDevices(const Game& g);

// One pass of the game's frame loop without the pause check, the drawing and
// the presentation: 1 while the game goes on, 0 when it has ended (also at
// the frame's close request; g.end says how). Reads nothing but g and frame.
int StepGameFrame(Game& g, const FrameInput& frame);
