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
