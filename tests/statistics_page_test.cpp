/*
 * Sets a few figures in the global statistics, formats them into a page of text and compares
 * chosen lines whole, padding included, so a shifted column fails as surely as a wrong number. A
 * second test steps the sliding pages frame by frame.
 */
#include "screens/statistics_page.h"

#include <gtest/gtest.h>

#include <cstring>

#include "ranking/statistics.h"
#include "screens/ranking_screen.h"

TEST(StatisticsPage, EachKindInItsColumnAndTheStageTimesByStage) {
    ResetStatistics(statistics);
    statistics.totals[PlayRanked].games = 14;
    statistics.totals[PlayPractice].games = 3;
    statistics.totals[PlayAssisted].games = 2;
    statistics.totals[PlayRanked].deepest = 420;
    statistics.totals[PlayPractice].bestScore = 1234;
    // Counted in hundredths of a second: an hour, two minutes and three seconds. The assisted
    // kind's 100 adds one more, so the single figure summed over the kinds reads 1h02'04.
    statistics.totals[PlayRanked].playTime = 360000 + 6000 * 2 + 300;
    statistics.totals[PlayAssisted].playTime = 100;
    statistics.totals[PlayRanked].stageTimes[0] = 4523;
    statistics.totals[PlayRanked].stageTimes[3] = 7002;
    StatisticsPage page;
    // What a page held before is no part of the new one.
    memset(&page, 'x', sizeof page);
    FormatStatisticsPage(page);
    EXPECT_STREQ(page.line[1], "GAMES             14        3      2");
    EXPECT_STREQ(page.line[4], "DEEPEST         420m       0m     0m");
    EXPECT_STREQ(page.line[5], "BEST SCORE        00    12340     00");
    EXPECT_STREQ(page.line[6], "PLAY TIME  1h02'04");
    EXPECT_STREQ(page.line[7], "FASTEST 1000m  --'--'--");
    EXPECT_STREQ(page.line[9], " 100m 00'45'23   200m --'--'--");
    EXPECT_STREQ(page.line[10], " 300m --'--'--   400m 01'10'02");
    EXPECT_STREQ(page.line[13], " 900m --'--'--  1000m --'--'--");
    // Every line fits the screen.
    for (const auto& line : page.line) EXPECT_LE(12 + 8 * static_cast<int>(strlen(line)), 320) << line;
}

TEST(StatisticsPage, SlidesInRightOfTheTimePage) {
    // Page n rests at -320 * n. Forty frames must cover one page's width and then hold still, in
    // either direction.
    int x = -320;
    for (int frame = 0; frame < 40; ++frame) x = SlideRankingPage(x, 2);
    EXPECT_EQ(x, -640);
    for (int frame = 0; frame < 40; ++frame) x = SlideRankingPage(x, 1);
    EXPECT_EQ(x, -320);
}
