// Recording a finished game: the line it prints, whether the name entry
// follows, and a window closed during the name entry.

#include "ranking/results.h"

#include <string>

#include "field/game_state.h"
#include "field/play_state.h"
#include "ranking_screens_fixture.h"

using rankingtest::PushCloseRequest;
using rankingtest::Script;

namespace {

class RecordTest : public rankingtest::ScreenLoopTest {
protected:
    void SetUp() override {
        ScreenLoopTest::SetUp();
        playState = PlayState{};
        // Whatever name entry runs is confirmed at once: Return goes down
        // once the entry is open (a key held as it opens waits on the desktop).
        Script::onRead = [](int read) {
            Script::held = read > 1 ? std::set<int>{SDLK_RETURN} : std::set<int>{};
        };
    }
    static void Finish(int score, int stage, int playerY, int totalTime) {
        playState.score = score;
        playState.stage = stage;
        playState.playerY = playerY;
        playState.totalTime = totalTime;
        // Return is held from the start of each name entry: a fresh press.
        memset(inputState->wasDown, 0, sizeof inputState->wasDown);
    }
    static bool SameTable(const RankingTable& a, const RankingTable& b) {
        return memcmp(&a, &b, sizeof a) == 0;
    }
    // The first line the recording printed.
    static std::string FirstLine(const std::string& out) { return out.substr(0, out.find('\n') + 1); }
};

TEST_F(RecordTest, GameOverPrintsItsResultAndEntersANameOnlyWhenItPlaces) {
    struct {
        const char* name;
        int score, stage, playerY;
        const char* line;
        int result;
        int scoreRow;  // where "N.R" lands, -1 for nowhere
    } cases[] = {
        {"below every score", 5, 0, 960, "5 36 1000000\n", -1, -1},
        {"still dropping in: depth not clamped", 0, 0, -48, "0 -6 1000000\n", -1, -1},
        {"best score", 500, 2, 2400, "500 296 1000000\n", 1, 0},
        {"between two rows", 65, 0, 960, "65 36 1000000\n", 1, 4},
    };
    for (auto& c : cases) {
        SCOPED_TRACE(c.name);
        scoreRanking = defaultRanking;
        timeRanking = defaultRanking;
        Script::reads = 0;
        Finish(c.score, c.stage, c.playerY, 12345);
        testing::internal::CaptureStdout();
        EXPECT_EQ(RecordGameOverResult(), c.result);
        std::string out = testing::internal::GetCapturedStdout();
        EXPECT_EQ(FirstLine(out), c.line);
        EXPECT_EQ(playState.totalTime, NoGoalTime);
        if (c.scoreRow < 0) {
            EXPECT_EQ(out, c.line);       // nothing else runs
            EXPECT_EQ(Script::reads, 0);  // no name entry
            for (int row = 0; row < RankingRows; ++row)
                EXPECT_STREQ(scoreRanking.names[row], defaultRanking.names[row]);
        } else {
            EXPECT_GT(Script::reads, 0);
            EXPECT_STREQ(scoreRanking.names[c.scoreRow], "N.R");
            EXPECT_EQ(scoreRanking.scores[c.scoreRow], c.score);
            EXPECT_EQ(scoreRanking.times[c.scoreRow], NoGoalTime);
        }
        // A game over never reaches the time table while it holds faster times.
        for (int row = 0; row < RankingRows; ++row) EXPECT_EQ(timeRanking.times[row], 100000);
    }
}

TEST_F(RecordTest, GoalPrintsItsTimeAndEntersANameOnlyWhenItPlaces) {
    struct {
        const char* name;
        int score, totalTime;
        const char* line;
        bool entered;
        int scoreRow, timeRow;
    } cases[] = {
        {"best time, lowest score", 3, 90000, "3 1000 90000\n", true, 10, 0},
        {"best time and score", 900, 50000, "900 1000 50000\n", true, 0, 0},
        {"slowest of all, lowest score", 3, 200000, "3 1000 200000\n", false, 10, 10},
    };
    for (auto& c : cases) {
        SCOPED_TRACE(c.name);
        scoreRanking = defaultRanking;
        timeRanking = defaultRanking;
        Script::reads = 0;
        // The goal: ten stages passed, standing on the landing row.
        Finish(c.score, 10, 96, c.totalTime);
        testing::internal::CaptureStdout();
        RecordGoalResult();
        std::string out = testing::internal::GetCapturedStdout();
        EXPECT_EQ(FirstLine(out), c.line);
        EXPECT_EQ(playState.totalTime, c.totalTime);
        EXPECT_EQ(Script::reads > 0, c.entered);
        EXPECT_EQ(nameEntry.scoreRow, c.scoreRow);
        EXPECT_EQ(nameEntry.timeRow, c.timeRow);
        if (c.entered) {
            EXPECT_STREQ(timeRanking.names[c.timeRow], "N.R");
            EXPECT_EQ(timeRanking.times[c.timeRow], c.totalTime);
            EXPECT_EQ(timeRanking.depths[c.timeRow], 1000);
        }
        if (c.scoreRow == 10) {
            for (int row = 0; row < RankingRows; ++row)
                EXPECT_STREQ(scoreRanking.names[row], defaultRanking.names[row]);
        }
    }
}

TEST_F(RecordTest, WindowClosedDuringTheNameEntryLeavesTheTablesAsTheyWere) {
    // The handheld has no window, so its event pump ignores the request and
    // the screen would wait for ever.
    if (!DesktopBuild) GTEST_SKIP() << "the handheld ignores window close requests";
    for (bool goal : {false, true}) {
        SCOPED_TRACE(goal ? "goal" : "game over");
        scoreRanking = defaultRanking;
        timeRanking = defaultRanking;
        strcpy(scoreRanking.names[3], "A B");
        const RankingTable scoreBefore = scoreRanking;
        const RankingTable timeBefore = timeRanking;
        quitRequested = 0;
        // Initials half entered, then the window's close button.
        Script::reads = 0;
        Script::onRead = [](int read) {
            Script::held = read == 1 ? std::set<int>{SDLK_SPACE} : std::set<int>{};
            if (read == 3) PushCloseRequest();
        };
        testing::internal::CaptureStdout();
        if (goal) {
            Finish(900, 10, 96, 50000);
            RecordGoalResult();
        } else {
            Finish(900, 2, 2400, 0);
            RecordGameOverResult();
        }
        testing::internal::GetCapturedStdout();
        EXPECT_EQ(quitRequested, 1);
        EXPECT_EQ(Script::reads, 3);
        EXPECT_TRUE(SameTable(scoreRanking, scoreBefore));
        EXPECT_TRUE(SameTable(timeRanking, timeBefore));
    }
}

}  // namespace
