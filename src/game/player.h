#pragma once
// The player's one step per frame: input to facing and motion, walking,
// falling and climbing through the field, at most one dig, then the field's
// own passes.

// Rightmost playerX: the player's left edge on column 8.
constexpr int PlayerMaxX = 192;

struct FrameInput;
struct Game;

// Whether the next StepPlayer takes the controls: not during a climb, a
// stun, the game over or after the goal, where it ignores them.
int PlayerReadsControls(const Game& g);

// Once per frame from the game loop, also after the game is over or won
// (the controls are then ignored and the blocks keep moving). The volume
// buttons are the screen's: it applies them after the step where
// PlayerReadsControls said the step took the controls.
void StepPlayer(Game& g, const FrameInput& frame);

// The player's nearest column: 12 px past a column boundary counts as the next column.
int PlayerColumn(const Game& g);
