/*
 * Checks the statistics from two sides: their text file and the sums and bests kept for each kind
 * of play. The file tests format a filled record, parse it back, then load and save through a
 * scratch folder, where damaged text must change neither the figures in memory nor the file on
 * disk. The other tests feed game summaries through AddGameToStatistics and CompareResult. A
 * comparison has to come before its game is added, or the game would be measured against itself.
 */
#include "ranking/statistics.h"

#include <cstring>
#include <filesystem>
#include <fstream>
#include <sstream>
#include <string>

#include <gtest/gtest.h>

#include "temp_dir.h"

namespace {

// Statistics with a figure in every place, none of them alike.
Statistics Filled() {
    // The count starts at 1, so the first totals' games are 1. The replacements of "GAMES 1 " in
    // the damaged texts rely on that.
    Statistics s;
    ResetStatistics(s);
    long long v = 1;
    for (PlayTotals& t : s.totals) {
        t.games = v++;
        // Too large for 32 bits yet within fifteen digits, so a figure narrowed to an int on its
        // way would not survive the round trip.
        t.metres = 100000000000LL + v++;
        t.blocks = v++;
        t.deepest = v++;
        t.bestScore = v++;
        t.bestGoalTime = v++;
        t.playTime = v++;
        for (long long& time : t.stageTimes) time = v++;
    }
    s.howToPlaySeen = 1;
    return s;
}

// Stage and goal follow from the other arguments: a depth of 250 gives stage 2, and any goalTime
// above 0 means the goal was reached. Blocks, start stage and stage times stay 0 unless a test
// sets them.
GameSummary Game(int kind, int depth, int score, int goalTime = 0) {
    GameSummary g{};
    g.kind = kind;
    g.depth = depth;
    g.score = score;
    g.stage = depth / 100;
    g.goal = goalTime > 0;
    g.goalTime = goalTime;
    g.time = 1000;
    return g;
}

}  // namespace

TEST(StatisticsFile, RoundTripKeepsEveryFigure) {
    const Statistics s = Filled();
    const std::string text = FormatStatistics(s);
    // Searching backwards from position 0 can match only at the very start, which makes this a
    // prefix test.
    EXPECT_EQ(text.rfind("DELVO STATISTICS 1\nHOW_TO_PLAY_SEEN 1\nGAMES 1 ", 0), 0u) << text;
    Statistics back;
    ResetStatistics(back);
    ASSERT_EQ(ParseStatistics(text, back), 0);
    EXPECT_EQ(memcmp(&back, &s, sizeof s), 0);
    EXPECT_EQ(FormatStatistics(back), text);
}

TEST(StatisticsFile, DamagedTextIsRefusedAndLeavesTheFiguresAlone) {
    const std::string good = FormatStatistics(Filled());
    struct Case {
        const char* what;
        std::string text;
    };
    // Changes the first occurrence only. The text in from must be present, since replace throws
    // when given the position of a failed find.
    auto replaced = [&](const std::string& from, const std::string& to) {
        std::string t = good;
        t.replace(t.find(from), from.size(), to);
        return t;
    };
    // The figure past the limit has sixteen digits, one too many. The explicit length in the last
    // case keeps the bytes after the NUL; built from the bare literal, the string would end at
    // "GA".
    const Case cases[] = {
        {"empty", ""},
        {"no version line", good.substr(good.find('\n') + 1)},
        {"a newer version", replaced("STATISTICS 1", "STATISTICS 2")},
        {"an unknown line", good + "LIVES 1 2 3\n"},
        {"a line twice", good + "GAMES 1 2 3\n"},
        {"a figure missing", replaced("GAMES 1 ", "GAMES ")},
        {"a figure too many", good + "STAGE_11_TIME 1 2 3\n"},
        {"a negative figure", replaced("GAMES 1 ", "GAMES -1 ")},
        {"a figure past fifteen digits", replaced("GAMES 1 ", "GAMES 1234567890123456 ")},
        {"letters after a figure", replaced("GAMES 1 ", "GAMES 1x ")},
        {"a flag that is not 0 or 1", replaced("HOW_TO_PLAY_SEEN 1", "HOW_TO_PLAY_SEEN 2")},
        {"a NUL inside", replaced("GAMES", std::string("GA\0ES", 5))},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        Statistics s = Filled();
        // 77 differs from the 1 in most of the damaged texts, so a parser that stored figures
        // before it met the fault would be caught.
        s.totals[0].games = 77;
        EXPECT_EQ(ParseStatistics(c.text, s), -1);
        EXPECT_EQ(s.totals[0].games, 77);
    }
}

TEST(StatisticsFile, LinesMissingOrInAnotherOrderStillRead) {
    // Only the version line is needed; a line not there is a figure of 0.
    Statistics s = Filled();
    // Carriage returns and an empty line are accepted too. The record starts filled, so the zeros
    // below show that absent lines clear the old figures.
    ASSERT_EQ(ParseStatistics("DELVO STATISTICS 1\r\nBLOCKS 4 5 6\r\n\nGAMES 1 2 3\n", s), 0);
    EXPECT_EQ(s.totals[PlayRanked].games, 1);
    EXPECT_EQ(s.totals[PlayAssisted].blocks, 6);
    EXPECT_EQ(s.totals[PlayRanked].deepest, 0);
    EXPECT_EQ(s.howToPlaySeen, 0);
}

TEST(StatisticsFile, MissingFileGivesTheStartAndADamagedOneIsNeverWrittenOver) {
    TempDir dir;
    Statistics s = Filled();
    // LoadStatistics returns 1 for no file, 0 for a file read and -1 for one it refuses. The first
    // two leave room for a later save, as the next lines show.
    EXPECT_EQ(LoadStatistics(s, dir.File("missing.sta").c_str()), 1);
    EXPECT_EQ(s.totals[PlayRanked].games, 0);
    EXPECT_EQ(SaveStatistics(Filled(), dir.File("missing.sta").c_str()), 0);
    EXPECT_EQ(LoadStatistics(s, dir.File("missing.sta").c_str()), 0);
    const Statistics filled = Filled();
    EXPECT_EQ(memcmp(&s, &filled, sizeof s), 0);

    // Cut off in its third line, after a complete GAMES line. The 12 must not be kept: a refused
    // load leaves zeros, unlike ParseStatistics, which leaves the record as it was.
    const std::string damaged = "DELVO STATISTICS 1\nGAMES 12 0 0\nGAM";
    const std::string path = dir.Write("damaged.sta", damaged);
    testing::internal::CaptureStderr();
    EXPECT_EQ(LoadStatistics(s, path.c_str()), -1);
    EXPECT_EQ(testing::internal::GetCapturedStderr(),
              "ERROR:cant read " + path + " at LoadStatistics(), leaving it alone\n");
    EXPECT_EQ(s.totals[PlayRanked].games, 0);
    testing::internal::CaptureStderr();
    EXPECT_EQ(SaveStatistics(Filled(), path.c_str()), -1);
    EXPECT_EQ(testing::internal::GetCapturedStderr(), "");
    EXPECT_EQ(ReadFile(path), damaged);
    EXPECT_FALSE(std::filesystem::exists(path + ".new"));
}

TEST(StatisticsFile, AFolderInItsPlaceIsRefused) {
    TempDir dir;
    // Linux lets a folder be opened for reading and fails only at the read, so it must not pass
    // for an empty or missing file.
    std::filesystem::create_directories(dir.File("folder.sta"));
    Statistics s = Filled();
    testing::internal::CaptureStderr();
    EXPECT_EQ(LoadStatistics(s, dir.File("folder.sta").c_str()), -1);
    EXPECT_NE(testing::internal::GetCapturedStderr(), "");
    EXPECT_EQ(s.totals[PlayRanked].games, 0);
}

TEST(Statistics, GamesAddUpByKindAndCountsStopAtTheirLargest) {
    Statistics s;
    ResetStatistics(s);
    GameSummary ranked = Game(PlayRanked, 250, 900);
    ranked.blocks = 40;
    ranked.stageTimes[0] = 3000;
    ranked.stageTimes[1] = 4000;
    AddGameToStatistics(s, ranked);
    // The second game is shallower and slower in the first stage but scores higher and is faster
    // in the second. Each best must therefore be picked separately, while metres add up to 250 +
    // 120 = 370.
    ranked.depth = 120;
    ranked.score = 950;
    ranked.stageTimes[0] = 3500;
    ranked.stageTimes[1] = 2000;
    AddGameToStatistics(s, ranked);
    GameSummary practice = Game(PlayPractice, 420, 100);
    practice.startStage = 3;
    AddGameToStatistics(s, practice);

    const PlayTotals& r = s.totals[PlayRanked];
    EXPECT_EQ(r.games, 2);
    EXPECT_EQ(r.metres, 370);
    EXPECT_EQ(r.blocks, 80);
    EXPECT_EQ(r.deepest, 250);
    EXPECT_EQ(r.bestScore, 950);
    EXPECT_EQ(r.playTime, 2000);
    EXPECT_EQ(r.stageTimes[0], 3000);
    EXPECT_EQ(r.stageTimes[1], 2000);
    // A stage time of 0 means none yet, so the first real time replaces it instead of losing to it
    // as the smaller number.
    EXPECT_EQ(r.stageTimes[2], 0);
    // A practice game from stage 4 dug 120 m and counts only as practice.
    EXPECT_EQ(s.totals[PlayPractice].metres, 120);
    EXPECT_EQ(s.totals[PlayPractice].games, 1);
    EXPECT_EQ(s.totals[PlayAssisted].games, 0);
    // Depth 420 lies in stage 4, counted from 0. It comes from the practice game, as the ranked
    // ones got no further than stage 2.
    EXPECT_EQ(ReachedStage(s), 4);

    // Adding 500 would need sixteen digits, so the sum is held at fifteen nines.
    s.totals[PlayRanked].metres = 999999999999990LL;
    AddGameToStatistics(s, Game(PlayRanked, 500, 0));
    EXPECT_EQ(s.totals[PlayRanked].metres, 999999999999999LL);
    // Still written and read back within the file's fifteen digits.
    Statistics back;
    ASSERT_EQ(ParseStatistics(FormatStatistics(s), back), 0);
    EXPECT_EQ(back.totals[PlayRanked].metres, 999999999999999LL);
}

TEST(Statistics, AGameComparedWithTheBestsOfItsKind) {
    Statistics s;
    ResetStatistics(s);
    GameSummary first = Game(PlayRanked, 230, 500, 0);
    first.stageTimes[0] = 5000;
    first.stageTimes[1] = 6000;
    ResultComparison c = CompareResult(s, first);
    EXPECT_EQ(c.firstGame, 1);
    // With nothing to beat, no figure is reported as new, even though all of them exceed the zeros
    // in the record.
    EXPECT_EQ(c.newDepth + c.newScore + c.newGoalTime + c.newStage + c.newStageTimes, 0);
    AddGameToStatistics(s, first);

    struct Case {
        const char* what;
        int depth, score, goalTime, stage0Time;
        int newDepth, newScore, newGoalTime, newStage, newStageTimes;
        long long deeperBy;
    };
    // Measured against depth 230, score 500 and a first stage of 5000. Depth 305 is 75 deeper and
    // in stage 3, past the best stage 2, while 260 is 30 deeper but still in stage 2. A stage or
    // goal time of 0 was not achieved and never counts as faster.
    const Case cases[] = {
        {"worse in everything", 100, 400, 0, 7000, 0, 0, 0, 0, 0, 0},
        {"equal is no new best", 230, 500, 0, 5000, 0, 0, 0, 0, 0, 0},
        {"deeper in the same stage", 260, 400, 0, 0, 1, 0, 0, 0, 0, 30},
        {"a stage further", 305, 400, 0, 0, 1, 0, 0, 1, 0, 75},
        {"a better score only", 50, 501, 0, 0, 0, 1, 0, 0, 0, 0},
        {"a faster first stage", 100, 0, 0, 4999, 0, 0, 0, 0, 1, 0},
        {"the goal", 1000, 9000, 300000, 4000, 1, 1, 1, 1, 1, 770},
    };
    for (const Case& k : cases) {
        SCOPED_TRACE(k.what);
        GameSummary g = Game(PlayRanked, k.depth, k.score, k.goalTime);
        g.stageTimes[0] = k.stage0Time;
        c = CompareResult(s, g);
        EXPECT_EQ(c.firstGame, 0);
        EXPECT_EQ(c.bestDepth, 230);
        EXPECT_EQ(c.bestScore, 500);
        EXPECT_EQ(c.bestStage, 2);
        EXPECT_EQ(c.newDepth, k.newDepth);
        EXPECT_EQ(c.newScore, k.newScore);
        EXPECT_EQ(c.newGoalTime, k.newGoalTime);
        EXPECT_EQ(c.newStage, k.newStage);
        EXPECT_EQ(c.newStageTimes, k.newStageTimes);
        EXPECT_EQ(c.deeperBy, k.deeperBy);
    }
    // Another kind's bests are not this kind's: a first practice game beats nothing.
    EXPECT_EQ(CompareResult(s, Game(PlayPractice, 900, 9000)).firstGame, 1);
    // A slower goal after a faster one is no new best.
    AddGameToStatistics(s, Game(PlayRanked, 1000, 9000, 300000));
    EXPECT_EQ(CompareResult(s, Game(PlayRanked, 1000, 9000, 300001)).newGoalTime, 0);
    EXPECT_EQ(CompareResult(s, Game(PlayRanked, 1000, 9000, 299999)).newGoalTime, 1);
}
