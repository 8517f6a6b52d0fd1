// The group fills as the rules state them: the oracle's own, which the
// game's passes are compared against cell for cell.

#include <functional>
#include <string>

#include <gtest/gtest.h>

#include "field/field.h"
#include "field/game_state.h"
#include "field_fixture.h"
#include "field_oracle.h"

using namespace oracle;

namespace {

// Lays out kinds and states, clearing every mark first as the passes do.
void Lay(const FieldPicture& kinds, const FieldPicture& states = {}) {
    // Without a states picture the filled cells are at rest, which the expected pictures show as
    // 's'; empty cells show as '.'.
    SetKinds(kinds);
    SetStates(states);
}

int Rows(const FieldPicture& p) {
    return static_cast<int>(p.size());
}

// Shows each timer as a letter counted from 'a', so 5 reads 'f' and 20 reads 'u'. Timers 26 apart
// share a letter.
FieldPicture VanishTimers(int rows) {
    return Picture(0, rows, [](const Cell& c) {
        return c.kind == KindEmpty ? '.' : static_cast<char>('a' + c.vanishTimer % 26);
    });
}

}  // namespace

// Each case digs one cell and shows which cells started to vanish.
TEST(MarkDugGroup, ReachesJoinedCellsOfItsKindOnly) {
    // Column and row name the dug cell: column is the index into a string, row the index of the
    // string. The falling case shows that a group is cut, not bridged: the two resting cells below
    // the 'f' keep their state.
    struct Case {
        const char* name;
        FieldPicture kinds, states;
        int column, row;
        FieldPicture vanishing;
    } cases[] = {
        {"L bent round another colour is one group",
         {"11.1.....", "121......", "111......"},
         {},
         0,
         0,
         {"vv.s.....", "vsv......", "vvv......"}},
        {"diagonal neighbours are two groups",
         {"1........", ".1.......", "..1......"},
         {},
         1,
         1,
         {"s........", ".v.......", "..s......"}},
        {"a falling member neither joins nor connects",
         {"1........", "1........", "1........", "1........"},
         {"s........", "f........", "s........", "s........"},
         0,
         0,
         {"v........", "f........", "s........", "s........"}},
        {"other kinds stop it, hard blocks included",
         {"HHH......", "H1H......", "HHH......"},
         {},
         1,
         1,
         {"sss......", "svs......", "sss......"}},
        {"reaches a vanishing member and restarts it",
         {"22.......", "2........"},
         {"sv.......", "........."},
         0,
         1,
         {"vv.......", "v........"}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        Lay(c.kinds, c.states);
        MarkDugGroup(c.column, c.row, CellAt(c.column, c.row).kind);
        EXPECT_EQ(StatePicture(0, Rows(c.kinds)), c.vanishing);
        for (int row = 0; row < Rows(c.kinds); ++row)
            for (int column = 0; column < FieldColumns; ++column) {
                const Cell& cell = CellAt(column, row);
                // Members that were vanishing beforehand are checked too, so the last case also
                // proves that the dig resets their timer to 8 and credits them to the player.
                if (cell.state != StateVanishing) continue;
                EXPECT_EQ(cell.vanishTimer, 8);
                EXPECT_EQ(cell.removedByPlayer, 1);
            }
    }
}

TEST(MarkDugGroup, SingleColourFieldIsOneGroupOf990) {
    // The field is 9 columns by 110 rows. Starting in the middle makes the fill run to all four
    // edges, where it must stop without leaving the field.
    ClearField();
    for (auto& column : field.cells)
        for (Cell& cell : column) cell.kind = KindColour2;
    MarkDugGroup(4, 50, KindColour2);
    for (auto& column : field.cells)
        for (const Cell& cell : column) ASSERT_EQ(cell.state, StateVanishing);
}

TEST(MarkDugGroup, MarkedCellsAreNotEnteredAgain) {
    Lay({"111......"});
    // Set after Lay, which clears the marks. The marked cell is the only way to (2,0), so that
    // cell stays at rest as well.
    CellAt(1, 0).searchMark = 1;
    MarkDugGroup(0, 0, KindColour1);
    EXPECT_EQ(StatePicture(0, 1), FieldPicture{"vss......"});
}

TEST(SettleGroup, BringsTheGroupToRest) {
    // The start's lower neighbour is falling, so the fill goes clockwise: along the top, down the
    // right side and back to (1,2), where it meets the vanishing corner. Shaking and landed
    // members alike come to rest.
    Lay({"333......", "3.3......", "333......"}, {"kkl......", "f.k......", "vks......"});
    SettleGroup(0, 0, KindColour3);
    EXPECT_EQ(StatePicture(0, 3), (FieldPicture{"sss......", "f.s......", "vss......"}));
    EXPECT_EQ(MarkPicture(0, 3, &Cell::settledMark), (FieldPicture{"111......", "..1......", ".11......"}));
    // The falling and vanishing members are marked but neither changed nor spread from.
    EXPECT_EQ(MarkPicture(0, 3, &Cell::searchMark), (FieldPicture{"111......", "1.1......", "111......"}));
    EXPECT_EQ(CellAt(2, 0).shakeTimer, 72);
    EXPECT_EQ(CellAt(1, 2).shakeTimer, 72);
    EXPECT_EQ(CellAt(0, 1).shakeTimer, 0);
}

TEST(SettleGroup, StopsAtFallingVanishingAndVanishedMembers) {
    // Each row puts one kind of stop between the start and a shaking member. The stop gets a
    // search mark because it was looked at, but no settled mark; the third cell gets neither.
    for (const char* states : {"sfk......", "svk......", "sxk......"}) {
        SCOPED_TRACE(states);
        Lay({"333......"}, {states});
        SettleGroup(0, 0, KindColour3);
        std::string want = states;
        want[0] = 's';  // the start settles; the member past the stop keeps shaking
        EXPECT_EQ(StatePicture(0, 1), FieldPicture{want});
        EXPECT_EQ(MarkPicture(0, 1, &Cell::searchMark), FieldPicture{"11......."});
        EXPECT_EQ(MarkPicture(0, 1, &Cell::settledMark), FieldPicture{"1........"});
    }
}

TEST(SettleGroup, AnAirCapsuleIsAGroupOfItsOwn) {
    Lay({"AA.......", "A........"}, {"kk.......", "k........"});
    // The neighbours are of the same kind and shaking, yet only the start settles: capsules do not
    // spread the fill.
    SettleGroup(0, 0, KindAirCapsule);
    EXPECT_EQ(StatePicture(0, 2), (FieldPicture{"sk.......", "k........"}));
}

TEST(SettleLandedGroup, MembersBecomeLanded) {
    Lay({"11.......", ".1.......", ".f......."}, {"ks.......", ".l.......", "........."});
    // Starts at the landed member and spreads up to (1,0), then left to (0,0), so a resting and a
    // shaking member both turn landed. The shaking one also gets the full shake time of 72.
    SettleLandedGroup(1, 1, KindColour1);
    EXPECT_EQ(StatePicture(0, 2), (FieldPicture{"ll.......", ".l......."}));
    EXPECT_EQ(MarkPicture(0, 2, &Cell::settledMark), (FieldPicture{"11.......", ".1......."}));
    EXPECT_EQ(CellAt(0, 0).shakeTimer, 72);
}

TEST(CountLandedGroup, CountsAllButFallingMembers) {
    struct Case {
        const char* name;
        FieldPicture kinds, states;
        // The count covers resting, shaking, landed, vanishing and vanished members that the fill
        // can reach. In "llfss" it is 2, because the falling cell is left out and hides the two
        // behind it.
        int count, hasLanded;
    } cases[] = {
        {"three resting and one landed", {"1111....."}, {"sssl....."}, 4, 1},
        {"three resting and one falling", {"1111....."}, {"sssf....."}, 3, 0},
        {"a falling member cuts the group", {"11111...."}, {"llfss...."}, 2, 1},
        {"vanishing members count", {"22.......", "22......."}, {"lv.......", "vx......."}, 4, 1},
        {"nothing landed", {"000......", "0........"}, {"kss......", "s........"}, 4, 0},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        Lay(c.kinds, c.states);
        // Both are passed by reference and start at 0; hasLanded is still 0 afterwards when the
        // group has no landed member.
        int hasLanded = 0, count = 0;
        CountLandedGroup(0, 0, CellAt(0, 0).kind, hasLanded, count);
        EXPECT_EQ(count, c.count);
        EXPECT_EQ(hasLanded, c.hasLanded);
    }
}

TEST(VanishLandedGroup, StartsTheChainAndSkipsLateVanishers) {
    // A ring of one colour; the member at (1,0) has been vanishing for a while.
    Lay({"1111.....", "1..1.....", "1111....."}, {"sv.......", "...l.....", "........."});
    // At 5 the member is too far along to be restarted and also blocks the fill. A timer of 8,
    // which a fresh dig sets, is still restarted in a test below.
    CellAt(1, 0).vanishTimer = 5;
    // These three fields get nonzero values so that the checks at the end can see the fill clear
    // them on the members it starts.
    CellAt(0, 0).removedByPlayer = 1;
    CellAt(0, 0).shakeTimer = 72;
    CellAt(3, 1).offsetY = 6;
    VanishLandedGroup(0, 0, KindColour1);
    // (2,0) and (3,0) lie beyond the late vanisher and are reached the long way round.
    EXPECT_EQ(StatePicture(0, 3), (FieldPicture{"vvvv.....", "v..v.....", "vvvv....."}));
    // Each 'u' is a member started at 20; the 'f' is the late vanisher, still at 5.
    EXPECT_EQ(VanishTimers(3), (FieldPicture{"ufuu.....", "u..u.....", "uuuu....."}));
    EXPECT_EQ(CellAt(0, 0).removedByPlayer, 0);
    EXPECT_EQ(CellAt(0, 0).shakeTimer, 0);
    EXPECT_EQ(CellAt(3, 1).offsetY, 0);
}

TEST(VanishLandedGroup, StopsAtFallingMembers) {
    // The last cell could only be reached through the falling one, so it stays at rest.
    Lay({"111......"}, {"lfs......"});
    VanishLandedGroup(0, 0, KindColour1);
    EXPECT_EQ(StatePicture(0, 1), FieldPicture{"vfs......"});
}

TEST(VanishLandedGroup, AFreshVanisherIsRestartedAndPassedThrough) {
    Lay({"111......"}, {"svs......"});
    // The timer goes from 8 back to 20, and the fill carries on through this cell to (2,0).
    CellAt(1, 0).vanishTimer = 8;
    VanishLandedGroup(0, 0, KindColour1);
    EXPECT_EQ(VanishTimers(1), FieldPicture{"uuu......"});
}

TEST(VanishLandedGroup, StartingOnALateVanisherDoesNothing) {
    Lay({"11......."}, {"vs......."});
    // The late-vanisher rule holds for the start cell too: its timer stays at 3 and its resting
    // neighbour is not reached.
    CellAt(0, 0).vanishTimer = 3;
    VanishLandedGroup(0, 0, KindColour1);
    EXPECT_EQ(StatePicture(0, 1), FieldPicture{"vs......."});
    EXPECT_EQ(CellAt(0, 0).vanishTimer, 3);
}

TEST(MeasureShakingGroup, TakesTheLongestTimeOfTheGroupAndWhatCarriesIt) {
    struct Case {
        const char* name;
        FieldPicture kinds, states;
        std::function<void()> timers;
        int want;
    } cases[] = {
        {"longest member",
         {"11.......", "........."},
         {"kk.......", "........."},
         [] {
             CellAt(0, 0).shakeTimer = 10;
             CellAt(1, 0).shakeTimer = 30;
         },
         30},
        {"carried by a shaking block of another colour with more time",
         {"11.......", ".2......."},
         {"kk.......", ".k......."},
         [] {
             // The block of the other colour under (1,0) shakes for longer than the group's own 5,
             // so the group takes its 50.
             CellAt(0, 0).shakeTimer = 5;
             CellAt(1, 0).shakeTimer = 5;
             CellAt(1, 1).shakeTimer = 50;
         },
         50},
        {"standing on another kind the player removed",
         {"11.......", ".2......."},
         {"kk.......", ".v......."},
         [] { CellAt(1, 1).removedByPlayer = 1; },
         72},
        {"standing on its own kind counts only as a member",
         {"1........", "1........"},
         {"k........", "v........"},
         [] {
             // The numbers tell the possible mistakes apart: counting the vanishing member would
             // give 99, and treating it as a removed support would give 72. Only the start's own 3
             // is right.
             CellAt(0, 0).shakeTimer = 3;
             CellAt(0, 1).removedByPlayer = 1;
             CellAt(0, 1).shakeTimer = 99;
         },
         3},
        {"falling and vanishing members do not count",
         {"111......"},
         {"kfv......"},
         [] {
             // The larger times sit on the falling member and on the vanishing one behind it, so
             // 60 or 70 would show that the fill had counted or crossed them.
             CellAt(0, 0).shakeTimer = 4;
             CellAt(1, 0).shakeTimer = 60;
             CellAt(2, 0).shakeTimer = 70;
         },
         4},
        {"a resting member counts whatever its state",
         {"11.......", "22......."},
         {"ks.......", "ss......."},
         [] {
             // The neighbour is at rest but still holds 72, and that beats the shaking start's 2.
             CellAt(0, 0).shakeTimer = 2;
             CellAt(1, 0).shakeTimer = 72;
         },
         72},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        Lay(c.kinds, c.states);
        // The timers go in after the layout and before the start cell's own is read below as the
        // first maximum, which the call can then raise.
        c.timers();
        int maxTimer = CellAt(0, 0).shakeTimer;
        MeasureShakingGroup(0, 0, CellAt(0, 0).kind, maxTimer);
        EXPECT_EQ(maxTimer, c.want);
    }
}

TEST(MeasureShakingGroup, BottomRowHasNothingBelow) {
    ClearField();
    // The values are positional, so a change to the order of Cell's fields changes what this line
    // sets. In the last row the look at the cell below must be skipped, as row FieldRows does not
    // exist.
    CellAt(0, FieldRows - 1) = Cell{StateShaking, KindColour0, 0, 7, 0, 0, 0, 0, 0, 0, 0};
    int maxTimer = 7;
    MeasureShakingGroup(0, FieldRows - 1, KindColour0, maxTimer);
    EXPECT_EQ(maxTimer, 7);
}

TEST(SetGroupShakeTimer, SpreadsOnlyThroughShakingMembers) {
    // The resting cell at (2,0) is marked as visited but keeps its timer, and it cuts off the
    // shaking cell at (3,0), which gets neither time nor mark.
    Lay({"1111.....", "1........"}, {"kksk.....", "k........"});
    SetGroupShakeTimer(0, 0, KindColour1, 44);
    EXPECT_EQ(Picture(0, 2, [](const Cell& c) { return c.shakeTimer == 44 ? '#' : '.'; }),
              (FieldPicture{"##.......", "#........"}));
    EXPECT_EQ(MarkPicture(0, 2, &Cell::applyMark), (FieldPicture{"111......", "1........"}));
}

TEST(ClearMarks, ClearsOnlyItsMarks) {
    ClearField();
    for (auto& column : field.cells)
        for (Cell& cell : column) cell.searchMark = cell.applyMark = cell.settledMark = 1;
    // Clears the search and settled marks, sampled here at opposite corners, but leaves the apply
    // marks. The marks SetGroupShakeTimer makes therefore outlast this call, and only
    // ClearAllMarks below removes them.
    ClearMarks();
    EXPECT_EQ(CellAt(8, 109).searchMark + CellAt(0, 0).settledMark, 0);
    EXPECT_EQ(CellAt(8, 109).applyMark, 1);
    ClearAllMarks();
    for (auto& column : field.cells)
        for (const Cell& cell : column) ASSERT_EQ(cell.searchMark + cell.applyMark + cell.settledMark, 0);
}
