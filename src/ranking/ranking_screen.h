#pragma once
// The ranking screen: the score table and the time table on two pages side
// by side, sliding between them with left and right.

constexpr int RankingLineSize = 48;

// The twenty lines, formatted once when the screen opens.
struct RankingLines {
    char score[10][RankingLineSize];
    char time[10][RankingLineSize];
};

// Formats both tables as the screen shows them.
void FormatRankingLines(RankingLines& lines);

// One frame of the page slide toward the chosen page: the new page offset.
int SlideRankingPage(int x, int pageFlag);

// Runs from the title screen until the player leaves with B: 1.
int RunRankingScreen();

#include "input/input.h"

// The rows with a replay, and the row chosen to be watched (up and down).
struct RankingReplayChoice {
    int has[2][10];  // by RankingTableId and row
    int row;
    int repeatDelay;
};

// With no input: looks which rows have a replay (on entry and after a
// watch). With input: moves the choice on the page shown, and X plays the
// chosen row's replay: 1 when one was played.
int ChooseRankingReplay(RankingReplayChoice& choice, const CInput* input, int pageFlag);
// A mark beside each row that has a replay, and the pointer at the chosen
// row, on both pages (the score page's text at textX).
void DrawRankingReplayMarks(const RankingReplayChoice& choice, int textX, int firstY, int spacing);
