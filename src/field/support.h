#pragma once
// What makes the field move: which blocks are held up, shaking, falling a row
// at a time, chain matches of landed blocks, and clearing vanished blocks.
// The player step runs these once per frame in the order below.

// Start of the frame: vanished blocks become empty cells; every mark is cleared.
void RemoveVanished();

// Groups of four or more of one kind that include a just-landed block vanish
// in a chain (vanishTimer 20, vanishSound once per group).
void CheckLandedGroups();

// Decides who rests and who shakes, then gives each shaking group one shake time.
void UpdateSupport();

// Counts the shake, vanish and fall timers down and drops blocks a row.
void UpdateCells();
