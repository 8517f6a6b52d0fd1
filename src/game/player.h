#pragma once
// The player's one step per frame: input to facing and motion, walking,
// falling and climbing through the field, at most one dig, then the field's
// own passes.

// Rightmost playerX: the player's left edge on column 8.
constexpr int PlayerMaxX = 192;

struct CInput;

// Once per frame from the game loop, also after the game is over or won
// (the input is then ignored and the blocks keep moving). Updates input
// (none: nothing held) at its place in the step.
void StepPlayer(CInput* input);

// The player's nearest column: 12 px past a column boundary counts as the next column.
int PlayerColumn();
