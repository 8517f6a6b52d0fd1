#pragma once
// The rules that make digging a game: the air meter, the score rolling in,
// the depth, the player's own cell (capsules, crushes, push-outs) and passing
// a stage at each checkpoint, each on the game it is given.

struct Game;

// Every frame of a game, right after the player step: air runs down and is
// refilled, pending points move into the score.
void UpdateAirAndScore(Game& g);

// Every frame while the game is neither lost nor won: collects a capsule,
// ends the game when the player is crushed or out of air, and pushes the
// player back out of a block it overlaps at the side. 1 when the game ended.
int CheckPlayerCell(Game& g);

// The player dug a checkpoint block: bursts, the next stage, its score, the
// stage time and message; the goal after the tenth.
void PassStage(Game& g);

// Once for every game frame shown, just before it is drawn (the game's first
// picture too): the low-air warning's blink counts on, and its sound starts
// again each such frame the meter stands at 20.
void StepLowAirWarning(Game& g);

// Depth and NoGoalTime are in field/game_state.h.
