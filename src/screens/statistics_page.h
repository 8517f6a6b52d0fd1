#pragma once
// The statistics as a page of text, the rankings' third page: what the
// player's games add up to, ranked, practice and assisted side by side.

constexpr int StatisticsPageLines = 17;
constexpr int StatisticsLineSize = 48;

struct StatisticsPage {
    char line[StatisticsPageLines][StatisticsLineSize];
};

// The page's lines from the statistics as they are now.
void FormatStatisticsPage(StatisticsPage& page);

// Draws the page with its left edge at x.
void DrawStatisticsPage(const StatisticsPage& page, int x);
