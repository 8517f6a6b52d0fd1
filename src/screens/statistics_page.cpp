/*
 * Builds the statistics as lines of text and draws them at a horizontal offset. Formatting reads
 * the global totals and fills the page from the top through one running line index; drawing uses
 * only the stored text, so the page has to be formatted again before changed totals show.
 */
#include "screens/statistics_page.h"

#include "assets/font.h"
#include "platform/display.h"
#include "ranking/statistics.h"

#include <cstdarg>
#include <cstdio>

namespace {

constexpr int TextX = 12, FirstLineY = 20, LineSpacing = 12;

// From one hour (360000 hundredths) on, hours replace the hundredths: 4500000 gives 12h30'00,
// while 359999 still gives 59'59'99.
void FormatTime(char* text, int size, long long hundredths) {
    if (hundredths <= 0)
        snprintf(text, size, "--'--'--");
    else if (hundredths >= 360000)
        snprintf(text, size, "%lldh%02lld'%02lld", hundredths / 360000, (hundredths / 6000) % 60,
                 (hundredths / 100) % 60);
    else
        snprintf(text, size, "%02lld'%02lld'%02lld", hundredths / 6000, (hundredths / 100) % 60,
                 hundredths % 100);
}

// The page's next line; lines past the last are dropped.
__attribute__((format(printf, 3, 4))) void AddLine(StatisticsPage& page, int& n, const char* format, ...) {
    // The index moves on only when a line is stored, so it never passes the end of the page; text
    // too long for a line is cut.
    if (n >= StatisticsPageLines) return;
    va_list values;
    va_start(values, format);
    vsnprintf(page.line[n++], StatisticsLineSize, format, values);
    va_end(values);
}

}  // namespace

void FormatStatisticsPage(StatisticsPage& page) {
    const PlayTotals& r = statistics.totals[PlayRanked];
    const PlayTotals& p = statistics.totals[PlayPractice];
    const PlayTotals& a = statistics.totals[PlayAssisted];
    // Lines not made below are empty, whatever the page held before.
    for (auto& line : page.line) line[0] = '\0';
    int n = 0;
    AddLine(page, n, "STATISTICS      GAME PRACTICE ASSIST");
    AddLine(page, n, "GAMES      %9lld %8lld %6lld", r.games, p.games, a.games);
    AddLine(page, n, "METRES DUG %9lld %8lld %6lld", r.metres, p.metres, a.metres);
    AddLine(page, n, "BLOCKS DUG %9lld %8lld %6lld", r.blocks, p.blocks, a.blocks);
    AddLine(page, n, "DEEPEST    %8lldm %7lldm %5lldm", r.deepest, p.deepest, a.deepest);
    // Scores are held in tens, so a 0 follows each; the number is one column narrower to keep the
    // table's width.
    AddLine(page, n, "BEST SCORE %8lld0 %7lld0 %5lld0", r.bestScore, p.bestScore, a.bestScore);
    char time[24];
    // Play time adds up all three kinds of game, but the fastest times below are from ranked games
    // alone.
    FormatTime(time, sizeof time, r.playTime + p.playTime + a.playTime);
    AddLine(page, n, "PLAY TIME  %s", time);
    FormatTime(time, sizeof time, r.bestGoalTime);
    AddLine(page, n, "FASTEST 1000m  %s", time);
    AddLine(page, n, "FASTEST 100m OF EACH STAGE");
    // Two stages share a line, so StatisticsStages must be even for stage + 1 to stay in range.
    // Index 2 gives the 300m and 400m times. Nine lines come before these, which leaves room for
    // eight pairs.
    for (int stage = 0; stage < StatisticsStages; stage += 2) {
        char first[24], second[24];
        FormatTime(first, sizeof first, r.stageTimes[stage]);
        FormatTime(second, sizeof second, r.stageTimes[stage + 1]);
        AddLine(page, n, "%4dm %s  %4dm %s", (stage + 1) * 100, first, (stage + 2) * 100, second);
    }
}

void DrawStatisticsPage(const StatisticsPage& page, int x) {
    for (int i = 0; i < StatisticsPageLines; ++i)
        if (page.line[i][0])
            CffontDrawPlated(font, page.line[i], screen_back, x + TextX, FirstLineY + LineSpacing * i);
}
