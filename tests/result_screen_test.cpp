/*
 * Checks the result screen in two ways: by the text it formats and by a scripted run of its loop.
 * The formatting tests compare a finished game with the statistics through CompareResult and hand
 * the outcome to FormatResultScreen. The run test replaces the input reader with Devices, which
 * counts readings, records what is drawn at the continue line's place and presses a key at a
 * chosen reading. Its counters are static, so each run needs them set first.
 */
#include "screens/result_screen.h"

#include <cstring>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "frame/pacing.h"
#include "input/events.h"
#include "input/input.h"

#include "render_fixture.h"

namespace {

// Ends each line with a newline, empty ones included, so one comparison covers the whole layout.
std::string Screen(const ResultLines& lines) {
    std::string text;
    for (const auto& line : lines.line) text += std::string(line) + "\n";
    return text;
}

}  // namespace

TEST(ResultScreen, NewBestsAreMarkedOnTheirOwnLinesWithHowMuchDeeper) {
    Statistics s;
    ResetStatistics(s);
    GameSummary before{};
    before.kind = PlayRanked;
    before.depth = 180;
    before.score = 700;
    before.stage = 1;
    // Only stage 0 gets an earlier time. Below, 4000 beats 5000 and stage 1 has no time to beat,
    // which makes the 2 stages counted as faster.
    before.stageTimes[0] = 5000;
    AddGameToStatistics(s, before);

    GameSummary summary{};
    summary.kind = PlayRanked;
    summary.depth = 212;
    summary.score = 650;
    summary.stage = 2;
    // Hundredths of a second: 12345 is 2 minutes, 3 seconds and 45 hundredths, printed as
    // 02'03'45. The score gains a zero, 650 printing as 6500, and stage 2 prints as 3.
    summary.time = 12345;
    summary.stageTimes[0] = 4000;
    summary.stageTimes[1] = 6000;
    ResultLines lines;
    FormatResultScreen(summary, CompareResult(s, summary), lines);
    EXPECT_EQ(Screen(lines),
              "GAME OVER\n"
              "\n"
              "DEPTH      212m  BEST    212m NEW BEST\n"
              "SCORE      6500  BEST    7000 \n"
              "TIME   02'03'45  GOAL --'--'-- \n"
              "STAGE         3  BEST       3 NEW BEST\n"
              "\n"
              "32m DEEPER THAN YOUR BEST\n"
              "2 STAGES PASSED FASTER THAN EVER\n");
}

TEST(ResultScreen, AFirstGameOfItsKindIsMarkedAsSuch) {
    Statistics s;
    ResetStatistics(s);
    GameSummary summary{};
    summary.kind = PlayPractice;
    summary.startStage = 3;
    summary.depth = 1000;
    summary.score = 9000;
    summary.stage = 10;
    summary.goal = 1;
    // 360000 hundredths are 60 minutes. summary.time stays 0, so the TIME row of a game that
    // reached the goal has to come from this value.
    summary.goalTime = 360000;
    ResultLines lines;
    FormatResultScreen(summary, CompareResult(s, summary), lines);
    EXPECT_STREQ(lines.line[0], "GOAL 1000m  PRACTICE");
    EXPECT_STREQ(lines.line[4], "TIME   60'00'00  GOAL 60'00'00 ");
    EXPECT_STREQ(lines.line[5], "STAGE        10  BEST      10 ");
    EXPECT_STREQ(lines.line[7], "YOUR FIRST PRACTICE GAME");
    EXPECT_STREQ(lines.line[8], "");
}

namespace {

// A run of the screen with the keys scripted: what the continue line's place
// showed before each reading, and a confirm at one of them.
class ResultRun : public DrawTest {
protected:
    CInput input{};
    static inline std::vector<std::string> shownBelow;
    static inline int reading = 0, confirmAt = 0;
    static inline int lineX = 0, lineLength = 0;  // where the continue line goes, centred

    static void Devices(const CInput*, InputDevices* devices) {
        memset(devices, 0, sizeof *devices);
        // Recorded before the count goes up, so entry n holds what was drawn at reading n + 1.
        shownBelow.push_back(TextAt(lineX, 216, lineLength));
        if (++reading == confirmAt) devices->keys[SDLK_SPACE] = 1;
        // Asks the run to close when no confirm has ended it.
        if (reading > 200) quitRequested = 1;
    }

    void SetUp() override {
        DrawTest::SetUp();
        FakePacerClock::Install();
        ResetFramePacer();
        for (int i = InputB; i < InputCount; ++i) input.oneShot[i] = 1;
        inputState = &input;
        inputReadDevices = Devices;
        shownBelow.clear();
        reading = 0;
    }
};

}  // namespace

TEST_F(ResultRun, TheContinueLineComesWithTheConfirmThatLeaves) {
    char line[ResultLineSize];
    FormatResultContinue(line, sizeof line);
    EXPECT_STREQ(line, DesktopBuild ? "SPACE: CONTINUE" : "B: CONTINUE");
    lineLength = static_cast<int>(strlen(line));
    // At 8 pixels a character, the 15 characters of SPACE: CONTINUE take 120 of 320 pixels and
    // start at 100.
    lineX = (320 - 8 * lineLength) / 2;
    Statistics s;
    ResetStatistics(s);
    GameSummary summary{};
    summary.depth = 42;
    // A confirm in the first half second is not taken: the line is not there yet.
    confirmAt = 20;
    testing::internal::CaptureStdout();
    const int result = RunResultScreen(summary, CompareResult(s, summary));
    testing::internal::GetCapturedStdout();
    EXPECT_EQ(result, 0);  // ended by the run's close request, not the early confirm
    ASSERT_GT(shownBelow.size(), 40u);
    EXPECT_EQ(shownBelow[25], std::string(lineLength, ' '));
    EXPECT_EQ(shownBelow[35], line);
    // Once it is there, a confirm leaves at once.
    shownBelow.clear();
    reading = 0;
    confirmAt = 40;
    // Cleared because the first run ended through this flag.
    quitRequested = 0;
    testing::internal::CaptureStdout();
    EXPECT_EQ(RunResultScreen(summary, CompareResult(s, summary)), 1);
    testing::internal::GetCapturedStdout();
    // The run reads no input again after the confirm.
    EXPECT_EQ(reading, 40);
}
