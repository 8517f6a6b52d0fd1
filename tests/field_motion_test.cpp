// The field's own motion: support, shaking, falling, chain matches and digs,
// run frame by frame through the real passes with no player in the way.

#include <algorithm>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "field/breaking.h"
#include "field/field.h"
#include "field/game_state.h"
#include "field/play_state.h"
#include "field/support.h"
#include "field_fixture.h"
#include "sound/effects.h"
#include "sound_spy.h"

namespace {

class FieldMotion : public testing::Test {
protected:
    SoundSpy spy;
    void SetUp() override {
        playState = PlayState{};
        playState.air = 100;
    }

    // Lays kinds (and states) so that the picture's last row is row `bottom`.
    static void Lay(const FieldPicture& kinds, const FieldPicture& states = {}, int bottom = 106) {
        int top = bottom - static_cast<int>(kinds.size()) + 1;
        SetKinds(kinds, top);
        SetStates(states, top);
    }

    // One frame of the field as the player step runs it; the dig, if any,
    // comes where the player's would.
    static void Frame(int digColumn = -1, int digRow = -1) {
        RemoveVanished(field);
        CheckLandedGroups(field);
        if (digColumn >= 0) DigCell(game, digColumn, digRow);
        UpdateSupport(field);
        UpdateCells(field);
    }

    static void Frames(int n) {
        for (int i = 0; i < n; ++i) Frame();
    }
};

// Where the single block of `kind` in `column` is, as "row state offsetY".
std::string Where(int column, int kind) {
    for (int row = 0; row < FieldRows; ++row) {
        const Cell& c = CellAt(column, row);
        if (c.kind == kind)
            return std::to_string(row) + " " + CharFromState(c.state) + " " + std::to_string(c.offsetY);
    }
    return "gone";
}

int BlockCount() {
    int n = 0;
    for (auto& column : field.cells)
        for (const Cell& c : column) n += c.kind != KindEmpty;
    return n;
}

}  // namespace

TEST_F(FieldMotion, BlockOverADugBlockWaitsShakesThenFalls) {
    Lay({
        ".1.......",  // 100
        ".2.......",  // 101: dug
        ".........", ".........", ".........", ".........",
        "CCCCCCCCC",  // 106: floor
    });
    // Frame after frame: the dug block vanishes for 8 frames, the block above
    // shakes for 72 once the cell is empty, then drops a row every 4 frames.
    struct {
        int frame;
        const char* where;
    } trace[] = {
        {0, "100 s 0"},   {7, "100 s 0"},   {8, "100 k 0"},  {78, "100 k 0"},  {79, "101 f 18"},
        {80, "101 f 12"}, {81, "101 f 6"},  {82, "101 l 0"}, {83, "102 f 18"}, {87, "103 f 18"},
        {91, "104 f 18"}, {95, "105 f 18"}, {98, "105 l 0"}, {99, "105 s 0"},  {150, "105 s 0"},
    };
    int frame = 0;
    Frame(1, 101);
    EXPECT_EQ(CellAt(1, 101).state, StateVanishing);
    for (auto& t : trace) {
        while (frame < t.frame) {
            Frame();
            ++frame;
        }
        EXPECT_EQ(Where(1, KindColour1), t.where) << "after frame " << t.frame;
        if (frame == 7) {
            EXPECT_EQ(CellAt(1, 101).state, StateVanished);
        }
        if (frame == 8) {
            EXPECT_EQ(CellAt(1, 101).kind, KindEmpty);
        }
    }
}

TEST_F(FieldMotion, SupportLostToAChainDropsAtOnce) {
    Lay({".1.......", ".2.......", ".........", "CCCCCCCCC"});
    Cell& below = CellAt(1, 104);
    below.state = StateVanishing;
    below.vanishTimer = 1;
    below.removedByPlayer = 0;
    Frame();  // the chain's last vanish frame; the block above rests on it
    EXPECT_EQ(Where(1, KindColour1), "103 s 0");
    Frame();  // the cell is emptied and the block drops in the same frame
    EXPECT_EQ(Where(1, KindColour1), "104 f 18");
}

TEST_F(FieldMotion, RunHeldByOneMemberStaysUpThenFallsAsOne) {
    Lay({
        "1111.....",  // 100: one run, held only by column 0
        "2........",
        "3........",
        "2........",
        "3........",
        "2........",
        "CCCCCCCCC",
    });
    Frames(20);
    EXPECT_EQ(KindPicture(100, 2), (FieldPicture{"1111.....", "2........"}));
    EXPECT_EQ(StatePicture(100, 1), FieldPicture{"ssss....."});
    Frame(0, 101);
    Frames(8 + 70);
    EXPECT_EQ(StatePicture(100, 1), FieldPicture{"kkkk....."});
    Frame();
    EXPECT_EQ(StatePicture(100, 2), (FieldPicture{".........", "ffff....."}));
    for (int column = 0; column < 4; ++column) EXPECT_EQ(CellAt(column, 101).offsetY, 18);
}

TEST_F(FieldMotion, TwoColoursStackedFallTogether) {
    Lay({
        "....1....",  // 102
        "....2....",  // 103
        "....3....",  // 104: dug
        ".........",
        "CCCC.CCCC",  // 106
    });
    Frame(4, 104);
    Frames(8 + 70);
    EXPECT_EQ(StatePicture(102, 2), (FieldPicture{"....k....", "....k...."}));
    EXPECT_EQ(CellAt(4, 102).shakeTimer, CellAt(4, 103).shakeTimer);
    Frame();
    EXPECT_EQ(KindPicture(102, 4), (FieldPicture{".........", "....1....", "....2....", "........."}));
    EXPECT_EQ(StatePicture(103, 2), (FieldPicture{"....f....", "....f...."}));
}

TEST_F(FieldMotion, LandingBlockCompletesAGroupOfFour) {
    struct {
        const char* name;
        char kind;
        const char* row105;
        bool vanishes;
    } cases[] = {
        {"three waiting: four vanish", '1', "111......", true},
        {"two waiting: three stay", '1', ".11......", false},
        {"hard run of four vanishes too", 'H', "HHH......", true},
    };
    for (auto& c : cases) {
        SCOPED_TRACE(c.name);
        spy.Clear();
        std::string drop = "...";
        drop += c.kind;
        drop += ".....";
        Lay({drop, ".........", c.row105, "CCCCCCCCC"});
        int blocks = BlockCount();
        Frames(8);  // drops two rows and lands in (3,105); the next frame matches
        EXPECT_EQ(CellAt(3, 105).kind, KindFromChar(c.kind));
        Frame();
        if (c.vanishes) {
            EXPECT_EQ(StatePicture(105, 1), FieldPicture{"vvvv....."});
            EXPECT_EQ(CellAt(0, 105).vanishTimer, 19);  // 20, less this frame's tick
            EXPECT_EQ(CellAt(0, 105).removedByPlayer, 0);
            Frames(20);
            EXPECT_EQ(BlockCount(), blocks - 4);
        } else {
            Frames(30);
            EXPECT_EQ(BlockCount(), blocks);
        }
        EXPECT_EQ(spy.Plays(vanishSound), c.vanishes ? 1 : 0);
        EXPECT_EQ(playState.air, 100);         // a chain costs no air, hard blocks included
        EXPECT_EQ(playState.pendingScore, 0);  // and scores nothing
    }
}

TEST_F(FieldMotion, BlockFallingPastAGroupAtTheSideStillMatches) {
    Lay({
        ".1.......",  // 100: falls down column 1
        "1........",
        "1........",
        "1........",
        "2........",
        "3........",
        "CCCCCCCCC",
    });
    for (int i = 0; i < 40 && spy.Plays(vanishSound) == 0; ++i) Frame();
    EXPECT_EQ(spy.Plays(vanishSound), 1);
    EXPECT_EQ(StatePicture(101, 3), (FieldPicture{"vv.......", "v........", "v........"}));
}

TEST_F(FieldMotion, GroupOfFourThatFallsVanishesAfterOneRow) {
    Lay({"1111.....", "2........", ".........", "CCCCCCCCC"});
    Frame(0, 104);
    Frames(8 + 71 + 3);  // shake out, move one row, land
    EXPECT_EQ(StatePicture(104, 1), FieldPicture{"llll....."});
    Frame();
    EXPECT_EQ(StatePicture(104, 1), FieldPicture{"vvvv....."});
    EXPECT_EQ(spy.Plays(vanishSound), 1);
}

TEST_F(FieldMotion, LandedBlockOnAVanishingBlockStaysLandedThenFallsOn) {
    Lay({"1........", ".........", "2........", ".........", "CCCCCCCCC"});
    Cell& vanishing = CellAt(0, 104);
    vanishing.state = StateVanishing;
    vanishing.vanishTimer = 20;
    Frames(8);  // drops one row onto the vanishing block and lands on it
    EXPECT_EQ(Where(0, KindColour1), "103 l 0");
    Frames(12);
    EXPECT_EQ(Where(0, KindColour1), "103 l 0");
    Frame();  // the cell below is emptied and the block falls on at once
    EXPECT_EQ(Where(0, KindColour1), "104 f 18");
}

TEST_F(FieldMotion, AirCapsuleFallsButNeverMatches) {
    Lay({"A........", ".........", "AAA......", "CCCCCCCCC"});
    Frames(20);
    EXPECT_EQ(KindPicture(103, 3), (FieldPicture{".........", "A........", "AAA......"}));
    EXPECT_EQ(StatePicture(104, 2), (FieldPicture{"s........", "sss......"}));
    EXPECT_EQ(spy.Plays(vanishSound), 0);
}

TEST_F(FieldMotion, TopRowAndUnreachableRowsNeverShake) {
    ClearField();
    SetKinds({"123012301"}, 0);
    for (int column = 0; column < FieldColumns; ++column) {
        CellAt(column, 106).kind = column % 4;
        CellAt(column, 108).kind = KindHard;
    }
    for (int i = 0; i < 100; ++i) {
        Frame();
        for (int column = 0; column < FieldColumns; ++column)
            for (int row : {0, 106, 107, 108, 109}) ASSERT_EQ(CellAt(column, row).state, StateStill);
    }
    EXPECT_EQ(KindPicture(106, 3), (FieldPicture{"012301230", ".........", "HHHHHHHHH"}));
    EXPECT_EQ(KindPicture(0, 1), FieldPicture{"123012301"});
}

// The support pass can leave a block shaking with time 0 over a group that the
// same scan settled later. It must wait for the cell below to empty, not drop
// into it and wipe out the block there.
TEST_F(FieldMotion, ABlockNeverDropsOntoAnother) {
    Lay({
        "211......",  // 104: (0,104) takes the shake of the member under it
        "113......",  // 105: held up by the 1 at (2,104) over the 3
        "..C......",  // 106
    });
    FieldPicture before = KindPicture(104, 3);
    for (int i = 0; i < 30; ++i) {
        Frame();
        ASSERT_EQ(KindPicture(104, 3), before) << "frame " << i;
    }
    EXPECT_EQ(CellAt(0, 104).state, StateShaking);
    EXPECT_EQ(CellAt(0, 104).shakeTimer, 0);
    // Once the cell below empties, the waiting block drops at once.
    CellAt(0, 105).state = StateVanished;
    CellAt(1, 105).state = StateVanished;
    CellAt(1, 104).state = StateVanished;
    CellAt(2, 104).state = StateVanished;
    Frame();
    EXPECT_EQ(Where(0, KindColour2), "105 f 18");
}

TEST_F(FieldMotion, HardBlockTakesFiveHits) {
    Lay({"HHH......", "222......", "CCCCCCCCC"});
    for (int hit = 1; hit <= 4; ++hit) {
        DigCell(game, 1, 104);
        EXPECT_EQ(CellAt(1, 104).hitCount, hit);
        EXPECT_EQ(CellAt(1, 104).state, StateStill);
    }
    EXPECT_EQ(playState.pendingScore, 0);
    EXPECT_EQ(playState.airLossNotice, 0);
    playState.airLossNoticeFrames = 33;
    DigCell(game, 1, 104);
    EXPECT_EQ(StatePicture(104, 1), FieldPicture{"svs......"});
    EXPECT_EQ(CellAt(1, 104).vanishTimer, 8);
    EXPECT_EQ(CellAt(1, 104).removedByPlayer, 1);
    EXPECT_EQ(playState.air, 80);
    EXPECT_EQ(playState.pendingScore, 1);
    EXPECT_EQ(playState.scoreStep, 1);
    EXPECT_EQ(playState.airLossNotice, 1);
    EXPECT_EQ(playState.airLossNoticeFrames, 0);
    EXPECT_EQ(spy.Plays(hardHitSound), 5);
    EXPECT_EQ(spy.Plays(digSound), 0);
}

TEST_F(FieldMotion, BreakingAHardBlockMayEmptyTheAir) {
    Lay({"H........", "CCCCCCCCC"});
    CellAt(0, 105).hitCount = 4;
    playState.air = 15;
    DigCell(game, 0, 105);
    EXPECT_EQ(playState.air, -5);  // the air rules clamp it in the same frame
}

TEST_F(FieldMotion, HitsStayWithAFallingHardBlock) {
    Lay({"H........", "2........", "3........", "CCCCCCCCC"});
    DigCell(game, 0, 103);
    DigCell(game, 0, 103);
    Frame(0, 104);
    Frames(8 + 72 + 8);
    EXPECT_EQ(Where(0, KindHard), "104 s 0");
    EXPECT_EQ(CellAt(0, 104).hitCount, 2);
    for (int hit = 0; hit < 2; ++hit) DigCell(game, 0, 104);
    EXPECT_EQ(CellAt(0, 104).state, StateStill);
    DigCell(game, 0, 104);
    EXPECT_EQ(CellAt(0, 104).state, StateVanishing);
}

TEST_F(FieldMotion, DiggingAnAirCapsuleScoresButLeavesIt) {
    Lay({"A........", "CCCCCCCCC"});
    DigCell(game, 0, 105);
    EXPECT_EQ(CellAt(0, 105).kind, KindAirCapsule);
    EXPECT_EQ(CellAt(0, 105).state, StateStill);
    EXPECT_EQ(playState.pendingScore, 1);
    EXPECT_EQ(playState.scoreStep, 1);
    EXPECT_EQ(spy.Plays(digSound), 0);
}

TEST_F(FieldMotion, DugGroupOfThirtyScoresOnePoint) {
    Lay({"333333333", "333333333", "333333333", "333......", "CCCCCCCCC"});
    DigCell(game, 8, 102);
    int vanishing = 0;
    for (auto& column : field.cells)
        for (const Cell& c : column) vanishing += c.state == StateVanishing;
    EXPECT_EQ(vanishing, 30);
    EXPECT_EQ(playState.pendingScore, 1);
    EXPECT_EQ(playState.scoreStep, 1);
    EXPECT_EQ(spy.Plays(digSound), 1);
}

// A vanishing block's timer counts down to vanished. Play only starts it at 8
// or 20, but a timer already at 0 or below must end it too, not leave the
// block vanishing for ever.
TEST_F(FieldMotion, VanishingTimerAtOrBelowZeroEndsAtOnce) {
    const struct {
        int timer;
        int state;
        int timerAfter;
    } cases[] = {
        {2, StateVanishing, 1}, {1, StateVanished, 0}, {0, StateVanished, -1}, {-7, StateVanished, -8}};
    for (const auto& c : cases) {
        field = Field{};
        for (auto& column : field.cells)
            for (Cell& cell : column) cell.kind = KindEmpty;
        Cell& cell = CellAt(4, 106);
        cell.kind = 0;
        cell.state = StateVanishing;
        cell.vanishTimer = c.timer;
        UpdateCells(field);
        EXPECT_EQ(CellAt(4, 106).state, c.state) << "timer " << c.timer;
        EXPECT_EQ(CellAt(4, 106).vanishTimer, c.timerAfter) << "timer " << c.timer;
    }
}
