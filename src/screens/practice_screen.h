#pragma once
// The practice game's choice of where it starts: one row for each stage
// the player has reached (a checkpoint passed), from 100 m down, and "back".

// Rows for stages reached up to reachedStage (ReachedStage), "back" last.
int PracticeRowCount(int reachedStage);
// The stage a row starts from (1..9), or 0 for the "back" row.
int PracticeRowStage(int row, int reachedStage);
// A row's text: "FROM 300m", or "BACK".
void FormatPracticeRow(int row, int reachedStage, char* text, int size);

// Runs the choice until a confirm or a close request: the stage chosen
// (1..9), or 0 when the player went back or closed the window.
int RunPracticeChoice();
