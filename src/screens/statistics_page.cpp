#include "screens/statistics_page.h"

#include "assets/font.h"
#include "platform/display.h"
#include "ranking/statistics.h"

#include <cstdio>

namespace {

constexpr int TextX = 12, FirstLineY = 20, LineSpacing = 12;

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

}  // namespace

void FormatStatisticsPage(StatisticsPage& page) {
    const PlayTotals& r = statistics.totals[PlayRanked];
    const PlayTotals& p = statistics.totals[PlayPractice];
    const PlayTotals& a = statistics.totals[PlayAssisted];
    int n = 0;
    auto line = [&](const char* format, auto... values) {
        if (n < StatisticsPageLines) snprintf(page.line[n++], StatisticsLineSize, format, values...);
    };
    line("STATISTICS      GAME PRACTICE ASSIST");
    line("GAMES      %9lld %8lld %6lld", r.games, p.games, a.games);
    line("METRES DUG %9lld %8lld %6lld", r.metres, p.metres, a.metres);
    line("BLOCKS DUG %9lld %8lld %6lld", r.blocks, p.blocks, a.blocks);
    line("DEEPEST    %8lldm %7lldm %5lldm", r.deepest, p.deepest, a.deepest);
    line("BEST SCORE %8lld0 %7lld0 %5lld0", r.bestScore, p.bestScore, a.bestScore);
    char time[24];
    FormatTime(time, sizeof time, r.playTime + p.playTime + a.playTime);
    line("PLAY TIME  %s", time);
    FormatTime(time, sizeof time, r.bestGoalTime);
    line("FASTEST 1000m  %s", time);
    line("FASTEST 100m OF EACH STAGE");
    for (int stage = 0; stage < StatisticsStages; stage += 2) {
        char first[24], second[24];
        FormatTime(first, sizeof first, r.stageTimes[stage]);
        FormatTime(second, sizeof second, r.stageTimes[stage + 1]);
        line("%4dm %s  %4dm %s", (stage + 1) * 100, first, (stage + 2) * 100, second);
    }
}

void DrawStatisticsPage(const StatisticsPage& page, int x) {
    for (int i = 0; i < StatisticsPageLines; ++i)
        if (page.line[i][0])
            CffontDrawPlated(font, page.line[i], screen_back, x + TextX, FirstLineY + LineSpacing * i);
}
