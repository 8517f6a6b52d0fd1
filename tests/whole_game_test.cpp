// Whole seeded games without a window (whole_game_watch.h): the random
// player plays through the game loop's logic and every frame is checked.

#include "whole_game_watch.h"

#include <iostream>

#include <gtest/gtest.h>

namespace {

using wholegame::FrameWatch;
using wholegame::Harness;
using wholegame::Tally;

class WholeGames : public testing::Test {
protected:
    SoundSpy spy;
    Harness harness;
    FrameWatch watch;
    Tally tally;

    void Report() const {
        std::cout << "games " << tally.games << ", frames " << tally.frames << ", climbs " << tally.climbs
                  << ", stages passed " << tally.stagesPassed << ", goals " << tally.goals << ", lost "
                  << tally.lost << ", capsules " << tally.capsules << ", digs " << tally.digs << ", matches "
                  << tally.matches << "\n";
    }

    // One game from StartGame until the game loop ends it, or frameLimit.
    // deepStage >= 0: the player starts near the bottom of that stage.
    void Play(uint32_t seed, int deepStage, long frameLimit) {
        SCOPED_TRACE(testing::Message() << "seed " << seed << " deep stage " << deepStage);
        harness.Start(seed, deepStage);
        ++tally.games;
        for (long frame = 0; frame < frameLimit; ++frame) {
            int goesOn = 1;
            ASSERT_EQ(watch.Step(spy, tally, &goesOn), "") << "frame " << frame;
            if (!goesOn) return;
        }
    }
};

}  // namespace

// Each group of games in a test of its own, so that they run side by side.

TEST_F(WholeGames, FromTheTopOfTheFirstStage) {
    // Some with the air running down slowly, so that they get further.
    for (uint32_t seed : {11u, 12u, 13u, 14u, 15u}) {
        settings.airDecreaseWait = seed % 2 ? 50 : 400;
        Play(seed, -1, 1500);
        if (HasFatalFailure()) return;
    }
    Report();
    EXPECT_GT(tally.frames, 3000);
    EXPECT_GT(tally.digs, 100);
    EXPECT_GT(tally.matches, 0);
    EXPECT_GT(tally.climbs, 0);
}

TEST_F(WholeGames, NearTheBottomOfAStage) {
    for (uint32_t seed : {20u, 21u, 22u, 23u, 24u, 25u}) {
        Play(seed, static_cast<int>(seed % 10), 1000);
        if (HasFatalFailure()) return;
    }
    Report();
    EXPECT_GT(tally.frames, 3000);
    EXPECT_GE(tally.stagesPassed, 4);
    EXPECT_GE(tally.lost, 1);
    EXPECT_GT(tally.capsules, 0);
}

TEST_F(WholeGames, ThroughTheTenthCheckpointToTheGoal) {
    for (uint32_t seed : {39u, 49u, 59u}) {
        Play(seed, 9, 1500);
        if (HasFatalFailure()) return;
    }
    Report();
    EXPECT_GE(tally.goals, 1);
    EXPECT_GT(tally.frames, 900);
}

// The frame that ends a game returns before the player's step, so blocks
// that vanished in the frame before are still there: the check must expect
// nothing to go in that frame, not the vanished ones.
TEST_F(WholeGames, TheFrameThatEndsAGameRemovesNothing) {
    for (int ending : {0, 1}) {
        SCOPED_TRACE(ending ? "goal" : "game over");
        harness.Start(30, 3);
        PlayState& p = playState;
        if (ending) {
            p.goalReached = 1;
            p.goalFrames = 300;
        } else {
            p.gameOver = 1;
            p.gameOverFrames = 250;
        }
        CellAt(4, 100).state = StateVanished;
        CellAt(5, 100).state = StateVanished;
        const int blocks = wholegame::Blocks();
        int goesOn = 1;
        EXPECT_EQ(watch.Step(spy, tally, &goesOn), "");
        EXPECT_EQ(goesOn, 0);
        EXPECT_EQ(wholegame::Blocks(), blocks);
        EXPECT_EQ(CellAt(4, 100).state, StateVanished);
    }
    EXPECT_EQ(tally.endsWithVanished, 2);
    // A game of the soak tool's that ends so (one in about half a million frames).
    Play(5781, 1, 2000);
    EXPECT_EQ(tally.endsWithVanished, 3);
}
