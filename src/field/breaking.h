#pragma once
// What one dig does to the cell the player digs: a hit on a hard block, or a
// block broken together with its whole same-kind group.

// Digs (column, row), which the player step has already checked: inside the
// field, not empty, not a checkpoint, not falling or vanishing. Every dig
// scores one point, except a hit that leaves a hard block standing.
struct Game;
void DigCell(Game& g, int column, int row);

// Starts the cell and its same-kind group vanishing; an air capsule or a cell
// already vanishing is left alone. Called only by DigCell.
void BreakGroup(Game& g, int column, int row);
