#include "screens/result_screen.h"

#include <string>

#include <gtest/gtest.h>

namespace {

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
    before.stageTimes[0] = 5000;
    AddGameToStatistics(s, before);

    GameSummary game{};
    game.kind = PlayRanked;
    game.depth = 212;
    game.score = 650;
    game.stage = 2;
    game.time = 12345;
    game.stageTimes[0] = 4000;
    game.stageTimes[1] = 6000;
    ResultLines lines;
    FormatResultScreen(game, CompareResult(s, game), lines);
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
    GameSummary game{};
    game.kind = PlayPractice;
    game.startStage = 3;
    game.depth = 1000;
    game.score = 9000;
    game.stage = 10;
    game.goal = 1;
    game.goalTime = 360000;
    ResultLines lines;
    FormatResultScreen(game, CompareResult(s, game), lines);
    EXPECT_STREQ(lines.line[0], "GOAL 1000m  PRACTICE");
    EXPECT_STREQ(lines.line[4], "TIME   60'00'00  GOAL 60'00'00 ");
    EXPECT_STREQ(lines.line[5], "STAGE        10  BEST      10 ");
    EXPECT_STREQ(lines.line[7], "YOUR FIRST PRACTICE GAME");
    EXPECT_STREQ(lines.line[8], "");
}
