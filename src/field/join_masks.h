#pragma once
// Which same-kind neighbours each resting block has, kept in the cells'
// joinMask for the drawing to pick the tile that joins them.

// Once per game frame before the player step, and before a game's first
// picture; only cells around what changed since the last pass are worked out.
struct Field;

// What the last pass saw is kept for whichever field comes next: a cell
// whose kind, mask and rest equal that, beside neighbours that do too, has
// the mask its neighbours give it, so one memory serves any field.
void UpdateJoinMasks(Field& f);
