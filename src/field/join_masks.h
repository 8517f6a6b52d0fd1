#pragma once
// Which same-kind neighbours each resting block has, kept in the cells'
// joinMask for the drawing to pick the tile that joins them.

// Once per game frame before the player step, and before a game's first
// picture; only cells around what changed since the last pass are worked out.
void UpdateJoinMasks();
