#pragma once
// The ranking screen: the score table and the time table on two pages side
// by side, sliding between them with left and right.

#include "input/input.h"

constexpr int RankingLineSize = 48;

// The twenty lines, formatted once when the screen opens.
struct RankingLines {
    char score[10][RankingLineSize];
    char time[10][RankingLineSize];
};

// The rows of each table that the last name entry wrote, or -1: on the
// desktop they stand out on the ranking screen for the rest of the run.
extern int markedScoreRow;
extern int markedTimeRow;
// Called as a name is stored in those rows (10, the spare row, marks none).
void MarkNewRankingRows(int scoreRow, int timeRow);

// Formats both tables as the screen shows them.
void FormatRankingLines(RankingLines& lines);

// One frame of the page slide toward the chosen page: the new page offset.
int SlideRankingPage(int x, int pageFlag);

// Whether this frame's input leaves the screen: B, and on the desktop also
// A and START (Backspace and Escape).
int LeavesRankingScreen(const CInput& input);

// Runs from the title screen until the player leaves with B: 1.
int RunRankingScreen();
