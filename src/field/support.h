#pragma once
// What makes the field move: which blocks are held up, shaking, falling a row
// at a time, chain matches of landed blocks, and clearing vanished blocks.
// The player step runs these once per frame in the order below, on its
// game's field.

struct Field;

// Start of the frame: vanished blocks become empty cells; every mark is cleared.
void RemoveVanished(Field& f);

// Groups of four or more of one kind that include a just-landed block vanish
// in a chain (vanishTimer 20, vanishSound once per group).
void CheckLandedGroups(Field& f);

// Decides who rests and who shakes, then gives each shaking group one shake time.
void UpdateSupport(Field& f);

// Tells the next support pass that the whole field was just made (a stage
// generated), so it first looks whether every block rests as a new stage's
// do, which it settles in one sweep instead of group by group. Only the
// time the pass takes depends on it.
void NoteFieldMadeAnew();

// Counts the shake, vanish and fall timers down and drops blocks a row.
void UpdateCells(Field& f);

// The passes, and DigCell, as fieldPassWatch names them.
enum FieldPass { PassRemoveVanished, PassCheckLandedGroups, PassUpdateSupport, PassUpdateCells, PassDigCell };

// For the tests: called as each pass begins (done 0) and when it has ended
// (done 1), so that a test can run the same pass another way and compare;
// column and row are the dug cell for DigCell, -1 for the others.
// None in the game.
extern void (*fieldPassWatch)(int pass, int column, int row, int done);
