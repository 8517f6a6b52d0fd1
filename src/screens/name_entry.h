#pragma once
// Entering up to three initials on a scrolling strip of characters, after a
// result has been placed; the initials go into the rows the result reached.

// The strip the cursor runs along, 64 characters.
extern const char* const NameCharacters;
constexpr int NameCharacterCount = 64;

// Readies the entry's keyboard state as the screen opens: nothing typed yet,
// no arrow held, and (on the desktop) keys held now wait to be let go.
void OpenNameEntry();

// The screen's frame loop: 1 once the player has confirmed (or the window is closing).
int RunNameEntry();

// One frame of input handling: 1 on confirmation, otherwise 0. Characters
// typed on a keyboard go in at once, as if chosen on the strip and added.
int StepNameEntry();

// The strip with the selected character at x 155, and its frame over it.
void DrawCharacterStrip();

// The result line drawn above the strip.
void FormatResultLine(char* text, int size);

// A game that reached the goal: prints "score depth time", places it and
// runs the name entry when it reached a table. -1 when it reached no table,
// else what the name entry returned.
int RecordGoalResult();

// A game that ended early, with the time 1000000: as RecordGoalResult.
int RecordGameOverResult();
