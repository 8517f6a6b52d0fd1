/*
 * Drives the player's step function through small hand-drawn fields and checks where the player
 * ends up, what gets dug and which counters move. The tests share global state: the field, the
 * play state, the settings, and a set of held controls that a scripted device reader turns into
 * input. A typical test lays the field, places the player, fills the held set and then runs steps.
 * Positions are pixels and cells are 24 pixels square, so x 96, y 96 is column 4, row 4.
 */
#include "game/player.h"

#include <algorithm>
#include <climits>
#include <cstring>
#include <set>
#include <vector>

#include <gtest/gtest.h>

#include "field/field.h"
#include "field/game_state.h"
#include "field/play_state.h"
#include "field_fixture.h"
#include "input/frame_input.h"
#include "input/input.h"
#include "settings/settings.h"
#include "sound/effects.h"
#include "sound_spy.h"

namespace {

// The controls the scripted player holds down (InputIndex).
std::set<int> held;

// Clears the devices before holding anything, so a control taken out of the held set counts as
// released at the next sampling.
void ScriptedDevices(const CInput*, InputDevices* devices) {
    memset(devices, 0, sizeof *devices);
    for (int control : held) HoldInput(devices, control);
}

// One player step with the scripted controls, the devices sampled where the
// step takes them, as the game screen does.
void StepPlayerReading() {
    FrameInput frame{};
    // When the step would not read the controls, the devices are not sampled either and the frame
    // stays all zero. A press that comes and goes in that time leaves no trace in the input state.
    if (PlayerReadsControls(game)) {
        CInputUpdate(inputState, 0);
        CopyControls(inputState, frame.controls);
    }
    StepPlayer(game, frame);
}

// Googletest builds a new fixture object for each test, but the field, the settings and the play
// state are globals that outlive it. SetUp therefore has to put them back, and tests that loop
// over cases must reset by hand whatever the previous case left behind.
class PlayerStep : public testing::Test {
protected:
    SoundSpy spy;
    CInput input{};

    void ResetInput() {
        held.clear();
        input = CInput{};
        // Has to follow the assignment above, which zeroes the marks again. Controls numbered
        // below InputB keep 0.
        for (int i = InputB; i < InputCount; ++i) input.oneShot[i] = 1;
    }

    void SetUp() override {
        ResetSettings();
        ResetInput();
        // Points the global at this fixture's own member, which dies with the test, so it must be
        // set again for each one.
        inputState = &input;
        inputReadDevices = ScriptedDevices;
        playState = PlayState{};
        // Set after the whole play state is replaced, or the assignment would wipe it.
        playState.air = 100;
        ClearField();
    }

    // Kinds from row `top` down, on solid rock down to the bottom of the field
    // so that nothing but the picture moves.
    static void Lay(const FieldPicture& kinds, int top) {
        SetKinds(kinds, top);
        // Continues right below the picture: three rows laid at 4 fill rows 4 to 6, and this loop
        // makes rock from row 7 down.
        for (int row = top + static_cast<int>(kinds.size()); row < FieldRows; ++row)
            for (int column = 0; column < FieldColumns; ++column) CellAt(column, row).kind = KindHard;
    }

    // Moves the player and nothing else. Speed, facing, push count and dig state carry over from
    // earlier steps, so a looping test clears those it depends on.
    static void Stand(int x, int y) {
        playState.playerX = x;
        playState.playerY = y;
    }

    static void Steps(int n) {
        for (int i = 0; i < n; ++i) StepPlayerReading();
    }
};

}  // namespace

TEST_F(PlayerStep, WalksFourPixelsAStepAndFallsOncePastHalfACell) {
    struct {
        const char* name;
        int control;
        // Column of the gap cut into the floor row below the player.
        int hole;
        std::vector<int> xs;
    } cases[] = {
        // Right: at 108 the nearest column is the hole's, and the next step falls, snapped.
        {"right", InputRight, 5, {100, 104, 108, 120}},
        // Left: 84 still counts as column 4; at 80 the hole's column is nearest.
        {"left", InputLeft, 3, {92, 88, 84, 80, 72}},
    };
    for (auto& c : cases) {
        SCOPED_TRACE(c.name);
        std::string floor = "HHHHHHHHH";
        floor[c.hole] = '.';
        Lay({".........", floor, "HHHHHHHHH"}, 4);
        Stand(96, 96);
        held = {c.control};
        std::vector<int> xs;
        // Runs as many steps as there are expected positions, so the last one is the step that
        // starts the fall. Going right, 108 is 4.5 cells and rounds to column 5, whose left edge
        // is 120.
        for (size_t i = 0; i < c.xs.size(); ++i) {
            StepPlayerReading();
            xs.push_back(playState.playerX);
        }
        EXPECT_EQ(xs, c.xs);
        EXPECT_EQ(playState.playerY, 102);  // the last step began the fall
        EXPECT_EQ(playState.speedY, 6);
        EXPECT_EQ(playState.fallFrames, 1);
        EXPECT_EQ(playState.walkFrames, 0);
    }
}

TEST_F(PlayerStep, FallsSixPixelsAStepWithoutSteeringOrDigging) {
    Lay({".........", ".........", "HHHHHHHHH"}, 4);
    Stand(96, 96);
    held = {InputRight};
    Steps(1);                     // the fall starts
    held = {InputRight, InputB};  // a press between rows is lost
    Steps(3);
    // One step to start and three more at 6 pixels make 24, exactly one row: 96 to 120.
    EXPECT_EQ(playState.playerY, 120);
    EXPECT_EQ(playState.playerX, 96);
    EXPECT_EQ(playState.digAnim, 0);
    EXPECT_EQ(playState.digLatch, 0);
    Steps(1);  // on a row boundary again, over the floor: walks on
    EXPECT_EQ(playState.playerY, 120);
    EXPECT_EQ(playState.playerX, 100);
}

TEST_F(PlayerStep, ClimbsOnTheTenthPushAndStepsOntoTheBlock) {
    Lay({".........", ".....H...", "HHHHHHHHH"}, 3);
    // A loose block elsewhere, to show the field pauses during the climb.
    CellAt(0, 1).kind = KindColour2;
    Stand(96, 96);
    held = {InputRight};
    Steps(9);
    EXPECT_EQ(playState.playerX, 96);
    // Nine pushes of 4 make 36, which is not yet enough; the tenth takes the count past it.
    EXPECT_EQ(playState.climbPush, 36);
    EXPECT_EQ(playState.climbing, 0);
    StepPlayerReading();  // tenth push: the climb starts
    EXPECT_EQ(playState.climbing, 1);
    EXPECT_EQ(playState.playerY, 90);
    int looseRow = -1;
    // The loose block may have dropped while the player was still pushing, so its row and offset
    // are looked up once the climb has begun.
    for (int row = 0; row < FieldRows; ++row)
        if (CellAt(0, row).kind == KindColour2) looseRow = row;
    int looseOffset = CellAt(0, looseRow).offsetY;
    for (int step = 0; step < 3; ++step) {
        StepPlayerReading();
        EXPECT_EQ(CellAt(0, looseRow).kind, KindColour2) << step;
        EXPECT_EQ(CellAt(0, looseRow).offsetY, looseOffset) << step;
    }
    EXPECT_EQ(playState.climbing, 0);
    // The climb rises 6 pixels on each of four steps, the starting one included: 96 - 24 = 72, one
    // row up.
    EXPECT_EQ(playState.playerY, 72);
    EXPECT_EQ(playState.playerX, 110);
    // Sideways the climb covers 14 pixels, not a full cell. 110 is about 4.6 cells, which rounds
    // to column 5.
    EXPECT_EQ(PlayerColumn(game), 5);
}

TEST_F(PlayerStep, ClimbsOntoABlockWithACapsuleAboveIt) {
    // The capsule diagonally above is no obstacle: the player climbs up into it.
    Lay({".....A...", ".....H...", "HHHHHHHHH"}, 3);
    Stand(96, 96);
    held = {InputRight};
    Steps(10);
    EXPECT_EQ(playState.climbing, 1);
    Steps(3);
    EXPECT_EQ(playState.climbing, 0);
    // 72 is row 3, so together with column 5 this is the capsule's own cell.
    EXPECT_EQ(playState.playerY, 72);
    EXPECT_EQ(PlayerColumn(game), 5);
}

TEST_F(PlayerStep, LettingGoResetsThePush) {
    Lay({".........", ".....H...", "HHHHHHHHH"}, 3);
    Stand(96, 96);
    held = {InputRight};
    Steps(8);
    held.clear();
    Steps(1);
    EXPECT_EQ(playState.climbPush, 0);
    held = {InputRight};
    // Eight earlier pushes and these nine would be well past the tenth if the count had survived
    // the release.
    Steps(9);
    EXPECT_EQ(playState.climbing, 0);
    Steps(1);
    EXPECT_EQ(playState.climbing, 1);
}

TEST_F(PlayerStep, WallsThatCannotBeClimbed) {
    struct {
        const char* name;
        FieldPicture kinds;
        int top, x, y, control;
    } cases[] = {
        {"two blocks high", {".....H...", ".....H...", "HHHHHHHHH"}, 3, 96, 96, InputRight},
        {"something above the player", {"HHHHH....", "H....H...", "HHHHHHHHH"}, 3, 96, 96, InputRight},
        {"in the top row", {".....H...", "HHHHHHHHH"}, 0, 96, 0, InputRight},
        {"the shaft's left side", {".........", "HHHHHHHHH"}, 3, 0, 96, InputLeft},
        {"the shaft's right side", {".........", "HHHHHHHHH"}, 3, 192, 96, InputRight},
    };
    for (auto& c : cases) {
        SCOPED_TRACE(c.name);
        Lay(c.kinds, c.top);
        Stand(c.x, c.y);
        // Pushes from the previous case would otherwise count towards this one.
        playState.climbPush = 0;
        held = {c.control};
        // Three times the ten pushes a climb takes, so a late climb would show as well.
        Steps(30);
        EXPECT_EQ(playState.playerX, c.x);
        EXPECT_EQ(playState.playerY, c.y);
        EXPECT_EQ(playState.climbing, 0);
    }
}

TEST_F(PlayerStep, RightSideHoldsAfterAClimbOntoColumnEight) {
    Lay({".........", "........H", "HHHHHHHHH"}, 3);
    Stand(168, 96);
    held = {InputRight};
    // Ten pushes start the climb and three more steps finish it, 14 pixels to the right of 168.
    Steps(13);
    EXPECT_EQ(playState.playerX, 182);
    EXPECT_EQ(playState.playerY, 72);
    for (int i = 0; i < 20; ++i) {
        StepPlayerReading();
        // Checked after every step because walking on in fours from 182 gives 186, 190, 194, which
        // passes column 8's 192 instead of landing on it.
        ASSERT_LE(playState.playerX, PlayerMaxX);
    }
    EXPECT_EQ(playState.playerX, PlayerMaxX);
    EXPECT_EQ(playState.playerY, 72);
}

TEST_F(PlayerStep, FirstStepAboveTheFieldWithADirectionHeld) {
    for (int control : {InputLeft, InputRight}) {
        Lay({"HHHH0HHHH"}, 5);
        // Two rows above the field. The first step is expected to bring the player straight to row
        // 0.
        Stand(96, -48);
        held = {control};
        StepPlayerReading();  // reads nothing outside the field
        EXPECT_EQ(playState.playerX, 96);
        EXPECT_EQ(playState.playerY, 0);
        // 16 steps of 6 pixels make 96, which is row 4, resting on the row laid at 5.
        Steps(16);
        EXPECT_EQ(playState.playerY, 96);
        EXPECT_EQ(playState.playerX, 96);
    }
}

TEST_F(PlayerStep, DigTargetsFollowTheFacing) {
    struct {
        const char* name;
        int facing;
        int x;
        // Row 4 is the player's own row; the gaps are the cells the player's body covers.
        const char* row4;
        int column, row;
    } cases[] = {
        {"down", FacingDown, 96, "HHHH.HHHH", 4, 5},
        {"up", FacingUp, 96, "HHHH.HHHH", 4, 3},
        {"right", FacingRight, 96, "HHHH.HHHH", 5, 4},
        {"left", FacingLeft, 96, "HHHH.HHHH", 3, 4},
        {"left, 5 px past the column", FacingLeft, 101, "HHHH..HHH", 3, 4},
        {"right, 19 px past: the next column's neighbour", FacingRight, 96 + 19, "HHHH..HHH", 6, 4},
    };
    for (auto& c : cases) {
        SCOPED_TRACE(c.name);
        // Rock all round; the hit shows which cell was dug.
        Lay({"HHHHHHHHH", c.row4, "HHHHHHHHH"}, 3);
        Stand(c.x, 96);
        // B was held to the end of the previous case, and a button kept down digs once, so the
        // press has to be made new.
        ResetInput();
        playState.facing = c.facing;
        playState.digLatch = 0;
        playState.digAnim = 0;
        held = {InputB};
        StepPlayerReading();
        EXPECT_EQ(playState.digAnim, 1);
        // Looks at all cells of the three rows, so a hit on a wrong neighbour fails as surely as a
        // missing one.
        for (int row = 3; row <= 5; ++row)
            for (int column = 0; column < FieldColumns; ++column)
                EXPECT_EQ(CellAt(column, row).hitCount, column == c.column && row == c.row ? 1 : 0)
                    << column << "," << row;
    }
}

TEST_F(PlayerStep, SidewaysDigNeedsThePlayerNearAColumn) {
    // These offsets lie between the 5 and the 19 pixels at which the test above does dig. At 12
    // and 17 the nearest column is already 5, so the coloured block in column 6 would be the
    // target if distance did not matter.
    for (int xr : {6, 12, 17}) {
        SCOPED_TRACE(xr);
        Lay({".........", "HHHHHHHHH"}, 4);
        CellAt(3, 4).kind = KindColour1;
        CellAt(6, 4).kind = KindColour1;
        Stand(96 + xr, 96);
        ResetInput();
        playState.facing = FacingRight;
        playState.digAnim = 0;
        playState.digLatch = 0;
        playState.pendingScore = 0;
        held = {InputB};
        StepPlayerReading();
        EXPECT_EQ(playState.digAnim, 1);  // the animation starts all the same
        EXPECT_EQ(playState.pendingScore, 0);
        EXPECT_EQ(CellAt(3, 4).state, StateStill);
        EXPECT_EQ(CellAt(6, 4).state, StateStill);
    }
}

TEST_F(PlayerStep, OnePressMakesOneDig) {
    Lay({".........", "HHHHHHHHH"}, 4);
    Stand(96, 96);
    playState.facing = FacingDown;
    held = {InputB};
    Steps(6);
    EXPECT_EQ(CellAt(4, 5).hitCount, 1);
    held.clear();
    // One step with nothing held lets the next press count as new. That press falls on the eighth
    // step, when the first dig's animation has not yet ended, so a running animation does not
    // block a dig.
    Steps(1);
    held = {InputX};  // X digs too
    Steps(1);
    EXPECT_EQ(CellAt(4, 5).hitCount, 2);
    EXPECT_EQ(spy.Plays(hardHitSound), 2);
}

TEST_F(PlayerStep, DigAnimationRunsEightSteps) {
    Lay({".........", "HHHHHHHHH"}, 4);
    Stand(96, 96);
    held = {InputB};
    std::vector<int> frames;
    for (int i = 0; i < 10; ++i) {
        StepPlayerReading();
        frames.push_back(playState.digAnim);
    }
    // B stays down for all ten steps, so the closing zeros also show that holding it does not
    // restart the animation.
    EXPECT_EQ(frames, (std::vector<int>{1, 2, 3, 4, 5, 6, 7, 8, 0, 0}));
}

TEST_F(PlayerStep, DigsNothingThatIsEmptyFallingOrVanishing) {
    for (int state : {StateFalling, StateVanishing}) {
        Lay({".........", ".........", "HHHHHHHHH"}, 4);
        CellAt(5, 4).kind = KindColour0;
        CellAt(5, 4).state = state;
        CellAt(5, 4).offsetY = 12;
        CellAt(5, 5).kind = KindHard;
        // Rock under the player. Without it the player would start to fall, and the press would
        // prove nothing about the block.
        CellAt(4, 5).kind = KindHard;
        Stand(96, 96);
        playState.facing = FacingRight;
        playState.digLatch = 0;
        playState.pendingScore = 0;
        held = {InputB};
        StepPlayerReading();
        EXPECT_EQ(playState.pendingScore, 0);
    }
}

TEST_F(PlayerStep, DiggingACheckpointPassesTheStage) {
    // Fixes the C library's random sequence, so whatever the new stage draws from rand is the same
    // on every run.
    srand(2);
    Lay({".........", "CCCCCCCCC"}, 99);
    // Column 7, row 99, directly above the checkpoint row at 100.
    Stand(168, 99 * 24);
    playState.facing = FacingDown;
    held = {InputB};
    StepPlayerReading();
    EXPECT_EQ(playState.stage, 1);
    EXPECT_EQ(playState.playerY, 0);  // at the top of the new stage
    EXPECT_EQ(playState.playerX, 168);
    EXPECT_EQ(spy.Plays(checkpointSound), 1);
}

TEST_F(PlayerStep, StunIgnoresInputUntilItRunsOut) {
    Lay({".........", "HHHHHHHHH"}, 4);
    Stand(96, 96);
    playState.stunTimer = 3;
    held = {InputRight};
    // Each step takes one from the timer, and the step that brings it to 0 still ignores the
    // input. Walking begins on the fourth.
    Steps(3);
    EXPECT_EQ(playState.playerX, 96);
    EXPECT_EQ(playState.stunTimer, 0);
    Steps(1);
    EXPECT_EQ(playState.playerX, 100);
}

TEST_F(PlayerStep, StartingToFallEndsTheStun) {
    Lay({".........", ".........", "HHHHHHHHH"}, 4);
    Stand(96, 96);
    // Far more than one step could count down, so a zero after a single step comes from the fall.
    playState.stunTimer = 40;
    StepPlayerReading();
    EXPECT_EQ(playState.stunTimer, 0);
    EXPECT_EQ(playState.speedY, 6);
}

TEST_F(PlayerStep, GameOverIgnoresInputButTheFieldMovesOn) {
    Lay({"..1......", ".........", "HHHHHHHHH"}, 3);
    Stand(96, 96);
    playState.gameOver = 1;
    held = {InputRight, InputB};
    Steps(10);
    EXPECT_EQ(playState.playerX, 96);
    EXPECT_EQ(playState.digAnim, 0);
    // The block starts in row 3 with an empty cell below it, and ten steps are enough for it to
    // leave.
    EXPECT_NE(CellAt(2, 3).kind, KindColour1);  // the loose block has dropped
}

TEST_F(PlayerStep, WithoutAnInputStateNothingIsHeldAndTheFieldMovesOn) {
    // Start-up carries on when no input state could be made.
    Lay({"..1......", ".........", "HHHHHHHHH"}, 3);
    Stand(96, 96);
    // The stepping helper hands this null on to CInputUpdate and CopyControls, so the test covers
    // them as well as the player step. SetUp restores the pointer for the next test.
    inputState = nullptr;
    held = {InputRight, InputB};
    Steps(10);
    EXPECT_EQ(playState.playerX, 96);
    EXPECT_EQ(playState.facing, FacingDown);
    EXPECT_EQ(playState.digAnim, 0);
    EXPECT_NE(CellAt(2, 3).kind, KindColour1);
}

TEST_F(PlayerStep, ClimbWaitAtAnySizeKeepsItsMeaning) {
    // 4 x CLIMB_WAIT leaves an int above 536870911: it must not wrap into a
    // climb at the first push. Zero or below climbs at once, as before.
    struct {
        // With a wait of 9 the limit is 36: nine pushes reach it and do not climb, the tenth makes
        // 40 and does. In 32 bits, 4 x 536870912 would wrap to a negative number and 4 x
        // 1073741824 to 0, and either would allow a climb at the first push.
        int climbWait, pushes;
        bool climbs;
    } cases[] = {
        {9, 9, false},
        {9, 10, true},
        {0, 1, true},
        {-7, 1, true},
        {INT_MIN, 1, true},
        {536870912, 200, false},
        {1073741824, 200, false},
        {INT_MAX, 200, false},
    };
    for (auto& c : cases) {
        SCOPED_TRACE(testing::Message() << "CLIMB_WAIT " << c.climbWait << ", " << c.pushes << " pushes");
        ClearField();
        // Drops the push count and any climb still under way from the previous case.
        playState = PlayState{};
        ResetInput();
        Lay({".........", ".....H...", "HHHHHHHHH"}, 3);
        Stand(96, 96);
        settings.climbWait = c.climbWait;
        held = {InputRight};
        int climbed = 0;
        // Stops at the first climb, since the climbing flag goes back to 0 three steps later and a
        // longer run could miss it.
        for (int i = 0; i < c.pushes && !climbed; ++i) {
            StepPlayerReading();
            climbed = playState.climbing;
        }
        EXPECT_EQ(climbed != 0, c.climbs);
    }
}

TEST_F(PlayerStep, APushHeldPastAnIntStopsAtItsEnd) {
    Lay({".........", ".....H...", "HHHHHHHHH"}, 3);
    Stand(96, 96);
    settings.climbWait = INT_MAX;
    // Two below the largest int, so the very first push of 4 would overflow unless the count stops
    // at the end.
    playState.climbPush = INT_MAX - 2;
    held = {InputRight};
    Steps(3);
    EXPECT_EQ(playState.climbPush, INT_MAX);
    // Four times this wait is beyond anything an int can hold, so even the full count does not
    // reach it.
    EXPECT_EQ(playState.climbing, 0);
    EXPECT_EQ(playState.playerX, 96);
}
