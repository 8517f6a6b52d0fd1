/*
 * Exercises the rules for air, score, crushing, side bumps, depth and stage changes by setting up
 * one situation at a time and checking the state that results. The tests write the shared
 * playState, the field cells, settings and gameClock directly, call the rule under test with game,
 * and read the same globals back. A SoundSpy counts the effects played, which tells a silent
 * outcome from a noisy one. Positions are in pixels and a cell is 24 of them each way, so x 96, y
 * 96 is column 4, row 4.
 */
#include "game/air_and_score.h"

#include <algorithm>
#include <climits>
#include <cstdlib>
#include <cstring>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "assets/slots.h"
#include "field/field.h"
#include "field/game_state.h"
#include "field/play_state.h"
#include "field/start_area.h"
#include "field_fixture.h"
#include "frame/pacing.h"
#include "settings/settings.h"
#include "sound/effects.h"
#include "sound_spy.h"

namespace {

// Starts each test with the player exactly on cell (4, 4) and a full meter of 100, so that neither
// an empty meter nor an overlap with a neighbouring column plays a part unless the test asks for
// it. playState is replaced whole before its fields are set, which drops the counters, score and
// stage an earlier test left.
class AirAndScore : public testing::Test {
protected:
    SoundSpy spy;
    void SetUp() override {
        ResetSettings();
        ClearField();
        playState = PlayState{};
        playState.air = 100;
        playState.airWait = 50;
        playState.playerX = 96;
        playState.playerY = 96;
    }
};

}  // namespace

TEST_F(AirAndScore, AirRunsDownOnlyBelowTheLandingHeight) {
    // With airWait at 50 a point goes on the 51st counted frame: 50 frames cost nothing, 51 cost
    // one point, 102 cost two and 510 cost ten. Height 96 already counts, while 95 and everything
    // above it is free however long the player stays.
    struct {
        int playerY, frames, air;
    } cases[] = {
        {95, 500, 100}, {-48, 500, 100}, {96, 50, 100}, {96, 51, 99}, {96, 102, 98}, {400, 510, 90},
    };
    for (auto& c : cases) {
        SCOPED_TRACE(testing::Message() << "y " << c.playerY << " frames " << c.frames);
        playState.air = 100;
        // Frames left over from the previous row would bring the next point forward.
        playState.airCounter = 0;
        playState.playerY = c.playerY;
        for (int i = 0; i < c.frames; ++i) UpdateAirAndScore(game);
        EXPECT_EQ(playState.air, c.air);
    }
}

TEST_F(AirAndScore, RefillComesOnePointAFrameAndStopsAtTheTop) {
    // Above the landing height no air drains, so the refill is the sole change to the meter.
    playState.playerY = 0;
    playState.air = 90;
    playState.airRefill = 22;
    for (int i = 0; i < 10; ++i) UpdateAirAndScore(game);
    EXPECT_EQ(playState.air, 100);
    EXPECT_EQ(playState.airRefill, 12);
    // The refill still counts down while the meter is full: the 12 points left are used up without
    // effect instead of being kept for later.
    for (int i = 0; i < 12; ++i) UpdateAirAndScore(game);
    EXPECT_EQ(playState.air, 100);
    EXPECT_EQ(playState.airRefill, 0);
}

TEST_F(AirAndScore, AirIsClampedToTheMeter) {
    playState.playerY = 0;
    for (int start : {-5, -100, 0}) {
        playState.air = start;
        UpdateAirAndScore(game);
        EXPECT_EQ(playState.air, 0);
    }
    // The upper end is held too, without any refill pending.
    playState.air = 140;
    UpdateAirAndScore(game);
    EXPECT_EQ(playState.air, 100);
}

TEST_F(AirAndScore, PendingPointsRollIntoTheScore) {
    // Each frame moves scoreStep points, or what is left if that is less: 10, 10, then the last 5.
    // The fourth frame finds nothing pending and adds nothing. The step returns to 0 with the last
    // points, so the next award builds its speed from nothing.
    playState.pendingScore = 25;
    playState.scoreStep = 10;
    std::vector<int> scores;
    for (int i = 0; i < 4; ++i) {
        UpdateAirAndScore(game);
        scores.push_back(playState.score);
    }
    EXPECT_EQ(scores, (std::vector<int>{10, 20, 25, 25}));
    EXPECT_EQ(playState.pendingScore, 0);
    EXPECT_EQ(playState.scoreStep, 0);
}

TEST_F(AirAndScore, CapsulesGrowMoreValuable) {
    // Capsule n adds 10 n pending points and 1 + n / 2 to the transfer speed.
    struct {
        int pending, step;
    } want[] = {{10, 1}, {20, 2}, {30, 2}, {40, 3}};
    for (auto& w : want) {
        // Pending points, step and refill are cleared for each capsule so that its own share can
        // be read; capsulesTaken is left to grow, since it sets the value of the next one.
        playState.pendingScore = 0;
        playState.scoreStep = 0;
        playState.airRefill = 0;
        // A taken capsule leaves its cell empty, so a new one has to be put there each round.
        CellAt(4, 4) = Cell{StateStill, KindAirCapsule, 0, 0, 0, 0, 0, 0, 0, 0, 0};
        EXPECT_EQ(CheckPlayerCell(game), 0);
        EXPECT_EQ(playState.pendingScore, w.pending);
        EXPECT_EQ(playState.scoreStep, w.step);
        EXPECT_EQ(playState.airRefill, 22);
        EXPECT_EQ(CellAt(4, 4).kind, KindEmpty);
        EXPECT_EQ(CellAt(4, 4).removedByPlayer, 1);
    }
    EXPECT_EQ(playState.capsulesTaken, 4);
    EXPECT_EQ(spy.Plays(airSound), 4);
}

TEST_F(AirAndScore, OwnCellCrushesOrNot) {
    // A block in the player's own cell crushes once it is low enough: offset 6 does, offset 12
    // does not. At x 84 the player is 12 px left of column 4 and straddles it and column 3, so a
    // block on the left counts as well. Vanishing blocks and capsules never crush in these rows.
    struct {
        const char* name;
        int playerX;
        int own, ownState, ownOffset;
        int left, leftState;
        int crushed;
    } cases[] = {
        {"block in the own cell", 96, KindColour1, StateLanded, 0, KindEmpty, StateStill, 1},
        {"falling block reaching 11 px", 96, KindColour1, StateFalling, 6, KindEmpty, StateStill, 1},
        {"falling block still 12 px up", 96, KindColour1, StateFalling, 12, KindEmpty, StateStill, 0},
        {"vanishing block is no danger", 96, KindColour1, StateVanishing, 0, KindEmpty, StateStill, 0},
        {"capsule still high is left alone", 96, KindAirCapsule, StateFalling, 18, KindEmpty, StateStill, 0},
        {"straddling with a block on the left", 84, KindEmpty, StateStill, 0, KindHard, StateStill, 1},
        {"straddling, left block just falling in", 84, KindEmpty, StateStill, 0, KindColour0, StateFalling,
         1},
        {"straddling, own cell offset 12", 84, KindEmpty, StateStill, 12, KindHard, StateStill, 0},
        {"straddling, left block vanishing", 84, KindEmpty, StateStill, 0, KindHard, StateVanishing, 0},
        {"straddling, left capsule", 84, KindEmpty, StateStill, 0, KindAirCapsule, StateStill, 0},
        {"one px short of straddling", 83, KindEmpty, StateStill, 0, KindHard, StateStill, 0},
    };
    for (auto& c : cases) {
        SCOPED_TRACE(c.name);
        spy.Clear();
        ClearField();
        playState.gameOver = 0;
        // Values other than 0, so that the resets checked after a crush can be seen to happen.
        playState.gameOverFrames = 9;
        playState.speedX = 4;
        playState.playerX = c.playerX;
        playState.playerY = 96;
        Cell& own = CellAt(4, 4);
        own.kind = c.own;
        own.state = c.ownState;
        own.offsetY = c.ownOffset;
        CellAt(3, 4).kind = c.left;
        CellAt(3, 4).state = c.leftState;
        CellAt(3, 4).offsetY = 18;  // the left block's own offset does not count
        // The return value, the gameOver flag and the one game over sound must agree in every row.
        EXPECT_EQ(CheckPlayerCell(game), c.crushed);
        EXPECT_EQ(playState.gameOver, c.crushed);
        EXPECT_EQ(spy.Plays(gameOverSound), c.crushed);
        if (c.crushed) {
            EXPECT_EQ(playState.gameOverFrames, 0);
            EXPECT_EQ(playState.speedX, 0);
        }
    }
}

// The capsule is taken first, with its refill and sound, yet the same call still ends the game:
// the refill is paid out by later frames, and the check looks at the meter as it stands.
TEST_F(AirAndScore, EmptyMeterLosesEvenWithACapsuleInHand) {
    playState.air = 0;
    CellAt(4, 4).kind = KindAirCapsule;
    EXPECT_EQ(CheckPlayerCell(game), 1);
    EXPECT_EQ(playState.gameOver, 1);
    EXPECT_EQ(playState.airRefill, 22);
    EXPECT_EQ(spy.Plays(airSound), 1);
    EXPECT_EQ(spy.Plays(gameOverSound), 1);
}

TEST_F(AirAndScore, SidePushOut) {
    // The overlap with the wall decides the outcome. Up to 6 px the player is put back in line
    // silently, from 7 to 10 px he is put back with a bump, and at 11 px he is left where he is.
    // For the wall in column 5, x 103 is 7 px over and becomes 96. The sprite follows the facing:
    // front when he faces the wall, behind when his back is to it.
    struct {
        const char* name;
        int playerX, wallColumn, facing;
        int wantX, stunSprite;  // 0: no bump
    } cases[] = {
        {"right wall, 6 px over: snapped quietly", 96 + 6, 5, FacingRight, 96, 0},
        {"right wall, 7 px over: bumped", 96 + 7, 5, FacingRight, 96, StunRightFrontSlot},
        {"right wall, 10 px over, facing left", 96 + 10, 5, FacingLeft, 96, StunLeftBehindSlot},
        {"right wall, 11 px over: no push", 96 + 11, 5, FacingRight, 96 + 11, 0},
        {"left wall, 6 px over: snapped quietly", 120 - 6, 4, FacingLeft, 120, 0},
        {"left wall, 7 px over, facing left", 120 - 7, 4, FacingLeft, 120, StunLeftFrontSlot},
        {"left wall, 10 px over, facing right", 120 - 10, 4, FacingRight, 120, StunRightBehindSlot},
        {"left wall, 11 px over: no push", 120 - 11, 4, FacingLeft, 120 - 11, 0},
        {"capsule at the side does not push", 96 + 8, -1, FacingRight, 96 + 8, 0},
    };
    for (auto& c : cases) {
        SCOPED_TRACE(c.name);
        spy.Clear();
        ClearField();
        playState.stunTimer = 0;
        playState.stunSprite = 0;
        playState.playerX = c.playerX;
        playState.playerY = 96;
        playState.facing = c.facing;
        // A wallColumn of -1 stands for the row that has a capsule at the side instead of a wall.
        if (c.wallColumn >= 0)
            CellAt(c.wallColumn, 4).kind = KindHard;
        else
            CellAt(5, 4).kind = KindAirCapsule;
        CheckPlayerCell(game);
        EXPECT_EQ(playState.playerX, c.wantX);
        EXPECT_EQ(playState.stunSprite, c.stunSprite);
        EXPECT_EQ(playState.stunTimer, c.stunSprite ? 60 : 0);
        EXPECT_EQ(spy.Plays(bumpSound), c.stunSprite ? 1 : 0);
    }
}

// An overlap of 8 px would bump on a row boundary, but 6 px below one the player is left at x 104.
TEST_F(AirAndScore, NoPushOutBetweenRows) {
    playState.playerX = 96 + 8;
    playState.playerY = 96 + 6;
    CellAt(5, 4).kind = KindHard;
    CheckPlayerCell(game);
    EXPECT_EQ(playState.playerX, 104);
}

TEST_F(AirAndScore, DepthFollowsStageAndRow) {
    // Depth is 100 for each stage plus the row less 4, the row the player lands on. Stage 2 at row
    // 99 gives 200 + 95 = 295, and y -48 is row -2, which gives -6.
    struct {
        int stage, playerY, depth;
    } cases[] = {
        {0, 96, 0}, {0, -48, -6}, {0, 0, -4}, {3, 96, 300}, {2, 99 * 24, 295}, {9, 120, 901},
    };
    for (auto& c : cases) {
        playState.stage = c.stage;
        playState.playerY = c.playerY;
        EXPECT_EQ(Depth(game), c.depth) << c.stage << " " << c.playerY;
    }
}

TEST_F(AirAndScore, PassingAStage) {
    // The message shows minutes, seconds and hundredths: 65330 ms is 01'05'33. Minutes run past 59
    // instead of turning into hours, and 999 ms is cut to 99 hundredths, not rounded up. Points
    // and step grow with the stage reached, 100 and 5 for each.
    struct {
        int stageBefore;
        unsigned elapsedMs;
        const char* message;
        int pending, step;
    } cases[] = {
        {0, 65330, " 100m Passing 01'05'33", 100, 5},
        {2, 3720000, " 300m Passing 62'00'00", 300, 15},
        {5, 999, " 600m Passing 00'00'99", 600, 30},
    };
    for (auto& c : cases) {
        SCOPED_TRACE(c.message);
        // A fixed seed makes anything drawn from rand come out the same on each run.
        srand(3);
        playState = PlayState{};
        playState.stage = c.stageBefore;
        playState.playerX = 168;
        playState.playerY = 99 * 24;
        playState.airWait = 41;
        playState.airCounter = 30;
        playState.climbing = 1;
        playState.totalTime = 500;
        playState.stageMessageFrames = 77;
        gameClock.elapsedMs = c.elapsedMs;
        ClearBursts(game);
        PassStage(game);
        EXPECT_STREQ(playState.stageMessage, c.message);
        EXPECT_EQ(playState.stage, c.stageBefore + 1);
        EXPECT_EQ(playState.pendingScore, c.pending);
        EXPECT_EQ(playState.scoreStep, c.step);
        // totalTime counts hundredths of a second, hence the division by 10: 500 + 6533 = 7033 in
        // the first row.
        EXPECT_EQ(playState.totalTime, 500 + static_cast<int>(c.elapsedMs / 10));
        EXPECT_EQ(playState.playerY, -48);
        EXPECT_EQ(playState.playerX, 168);
        // One stage takes the default airDownSpeed of 3 off the wait, so air drains a little
        // faster.
        EXPECT_EQ(playState.airWait, 38);
        EXPECT_EQ(playState.airCounter, 0);
        EXPECT_EQ(playState.climbing, 0);
        EXPECT_EQ(playState.fallFrames, 20);
        EXPECT_EQ(playState.stageMessageOn, 1);
        EXPECT_EQ(playState.stageMessageFrames, 0);
        EXPECT_EQ(playState.goalReached, 0);
        EXPECT_EQ(gameClock.elapsedMs, 0u);
        EXPECT_EQ(KindPicture(0, 1), FieldPicture{"........."});  // a new stage stands ready
    }
}

TEST_F(AirAndScore, TenthStageReachesTheGoal) {
    srand(9);
    playState.stage = 9;
    playState.playerY = 99 * 24;
    playState.goalFrames = 50;
    gameClock.elapsedMs = 120000;
    PassStage(game);
    EXPECT_EQ(playState.stage, 10);
    EXPECT_EQ(playState.goalReached, 1);
    EXPECT_EQ(playState.goalFrames, 0);
    // rfind with position 0 matches at the very start only, and whatever follows the time is left
    // open.
    EXPECT_EQ(std::string(playState.stageMessage).rfind("1000m Passing 02'00'00", 0), 0u);
    // The goal field is built all the same, in one colour.
    for (int row = 5; row < 100; ++row)
        for (int column = 0; column < FieldColumns; ++column) {
            int kind = CellAt(column, row).kind;
            EXPECT_TRUE(kind == KindColour0 || kind == KindHard || kind == KindAirCapsule);
        }
}

TEST_F(AirAndScore, StageChangeThrowsBurstsFromTheOldStage) {
    srand(1);
    // Nine blocks on each of two rows, less the one emptied at the player's column, leave 8 + 9
    // cells to burst.
    SetKinds({"111111111", "CCCCCCCCC"}, 99);
    CellAt(4, 99).kind = KindEmpty;
    playState.playerY = 99 * 24;
    ClearBursts(game);
    PassStage(game);
    int active = 0;
    for (const Burst& b : bursts) active += b.active;
    EXPECT_EQ(active, 8 + 9);
}

TEST_F(AirAndScore, AirSettingsAtTheEndsOfAnIntStayInRange) {
    // AIR_DECREASE_WAIT less AIR_DOWN_SPEED per stage is held at the ends of
    // an int instead of wrapping: past the bottom a point goes every frame,
    // past the top none goes.
    struct {
        // In the first row three stages lower the wait from 50 to 41, so a point goes every 42
        // frames and 100 frames cost two.
        int decreaseWait, downSpeed, stages, airWait, airAfter100Frames;
    } cases[] = {
        {50, 3, 3, 41, 98},
        {50, INT_MAX, 10, INT_MIN, 0},
        {INT_MIN, 3, 1, INT_MIN, 0},
        {INT_MIN, INT_MAX, 10, INT_MIN, 0},
        {-2147483647, 1, 9, INT_MIN, 0},
        {50, INT_MIN, 2, INT_MAX, 100},
        {INT_MAX, -1, 1, INT_MAX, 100},
    };
    for (auto& c : cases) {
        SCOPED_TRACE(testing::Message() << "wait " << c.decreaseWait << " down " << c.downSpeed);
        settings.airDecreaseWait = c.decreaseWait;
        settings.airDownSpeed = c.downSpeed;
        playState = PlayState{};
        playState.airWait = settings.airDecreaseWait;
        for (int s = 0; s < c.stages; ++s) {
            playState.playerX = 96;
            // PassStage moves the player up to y -48, so he is put back at the bottom before each
            // further stage.
            playState.playerY = 99 * 24;
            ClearBursts(game);
            PassStage(game);
        }
        EXPECT_EQ(playState.airWait, c.airWait);
        playState.air = 100;
        playState.airRefill = 0;
        // Air drains from this height on, which makes the 100 frames count.
        playState.playerY = 96;
        for (int i = 0; i < 100; ++i) UpdateAirAndScore(game);
        EXPECT_EQ(playState.air, c.airAfter100Frames);
    }
}

TEST_F(AirAndScore, TheAirCountPassesAnAirWaitOfIntMax) {
    // A point goes when the count would pass airWait. At INT_MAX the count cannot be raised any
    // further, so the frame after it has to take the point and start again at 0 without adding
    // first.
    playState.airWait = INT_MAX;
    playState.airCounter = INT_MAX - 1;
    UpdateAirAndScore(game);
    EXPECT_EQ(playState.airCounter, INT_MAX);
    EXPECT_EQ(playState.air, 100);
    UpdateAirAndScore(game);  // the INT_MAX + 1st counted frame
    EXPECT_EQ(playState.airCounter, 0);
    EXPECT_EQ(playState.air, 99);
}
