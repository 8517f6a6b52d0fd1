#include "field/stage.h"

#include <climits>
#include <cmath>
#include <cstdlib>
#include <vector>

#include <gtest/gtest.h>

#include "field/field.h"
#include "field/game_state.h"
#include "field_fixture.h"
#include "settings/settings.h"

namespace {

constexpr int RandMax = 2147483647;

// A scripted run of rand() results; once it is used up every draw is RandMax.
std::vector<int> script;
size_t scriptNext = 0;

int ScriptedRand() {
    return scriptNext < script.size() ? script[scriptNext++] : RandMax;
}

// The rand() result that makes RandomInt(n) give k.
int DrawFor(int k, int n) {
    return static_cast<int>(std::ceil(k * static_cast<double>(RandMax) / n));
}

// The rand() result that puts a capsule in column c (1..7).
int ColumnDraw(int c) {
    return static_cast<int>(std::ceil((c - 1) / 7.0 * RandMax));
}

class StageTest : public testing::Test {
protected:
    void SetUp() override { ResetSettings(); }

    // Every colour draw gives colour, then the given hard-run draws for rows
    // 10 onwards (the rest draw no run), then the capsule column draws.
    void Script(int colour, int colours, const std::vector<std::vector<int>>& runRows,
                const std::vector<int>& capsules) {
        script.assign(FieldColumns * FieldRows, DrawFor(colour, colours));
        for (int row = 10; row <= 103; ++row) {
            size_t i = static_cast<size_t>(row - 10);
            if (i < runRows.size())
                script.insert(script.end(), runRows[i].begin(), runRows[i].end());
            else
                script.push_back(RandMax);  // 100 * 1.0 is above every hard chance
        }
        script.insert(script.end(), capsules.begin(), capsules.end());
        scriptNext = 0;
        randomSource = ScriptedRand;
    }
};

std::vector<int> AllCapsuleRows() {
    std::vector<int> rows;
    for (int row = 0; row < FieldRows; ++row)
        for (int column = 0; column < FieldColumns; ++column)
            if (CellAt(column, row).kind == KindAirCapsule) rows.push_back(row);
    return rows;
}

}  // namespace

TEST(RandomInt, CoversZeroToNAndNAtTheMaximum) {
    struct {
        int draw, n, want;
    } cases[] = {
        {0, 4, 0},           {RandMax / 4, 4, 0}, {RandMax / 2, 4, 1}, {RandMax / 2 + 1, 4, 2},
        {RandMax - 1, 4, 3}, {RandMax, 4, 4},     {RandMax, 9, 9},     {DrawFor(8, 9), 9, 8},
        {RandMax, 1, 1},     {RandMax - 1, 1, 0},
    };
    for (auto& c : cases) {
        script = {c.draw};
        scriptNext = 0;
        randomSource = ScriptedRand;
        EXPECT_EQ(RandomInt(c.n), c.want) << c.draw << " of " << c.n;
    }
}

// The draws in whole numbers at each edge where their result changes, for
// every count, chance and column the stages use (tools/drawcheck tries all
// 2^31 draws against the double forms).
TEST(StageDraws, WholeNumberFormsChangeWhereTheDoubleFormsDo) {
    for (int n : {1, 2, 3, 4, 9}) {
        for (int k = 1; k <= n; ++k) {
            const int edge = DrawFor(k, n);  // the first draw that gives k
            EXPECT_EQ(ScaledDraw(n, edge), k) << n << " " << k;
            EXPECT_EQ(ScaledDraw(n, edge - 1), k - 1) << n << " " << k;
        }
        EXPECT_EQ(ScaledDraw(n, 0), 0);
        EXPECT_EQ(ScaledDraw(n, RandMax), n);
    }
    for (const StageParams& params : stageParams) {
        const int h = params.hardChance;
        // A run while hardChance >= 100 * draw / max: up to floor(h * max / 100).
        const int last = static_cast<int>(static_cast<long long>(h) * RandMax / 100);
        EXPECT_TRUE(HardRunDrawn(h, 0)) << h;
        EXPECT_TRUE(HardRunDrawn(h, last)) << h;
        EXPECT_FALSE(HardRunDrawn(h, last + 1)) << h;
        EXPECT_FALSE(HardRunDrawn(h, RandMax)) << h;
    }
    EXPECT_TRUE(HardRunDrawn(100, RandMax));
    for (int c = 2; c <= 7; ++c) {
        EXPECT_EQ(CapsuleColumn(ColumnDraw(c)), c);
        EXPECT_EQ(CapsuleColumn(ColumnDraw(c) - 1), c - 1);
    }
    EXPECT_EQ(CapsuleColumn(0), 1);
    EXPECT_EQ(CapsuleColumn(RandMax - 1), 7);
    EXPECT_EQ(CapsuleColumn(RandMax), 8);
}

TEST_F(StageTest, EveryStageHasItsFixedRowsAndOnlyItsColours) {
    for (int stage = 0; stage < StageCount; ++stage) {
        for (unsigned seed : {1u, 77u, 2024u}) {
            SCOPED_TRACE(testing::Message() << "stage " << stage << " seed " << seed);
            srand(seed);
            GenerateStage(field, stage);
            int colours = stageParams[stage].colours;
            for (int row = 0; row < FieldRows; ++row) {
                for (int column = 0; column < FieldColumns; ++column) {
                    const Cell& cell = CellAt(column, row);
                    EXPECT_EQ(cell.state, StateStill);
                    EXPECT_EQ(cell.offsetY, 0);
                    EXPECT_EQ(cell.hitCount, 0);
                    bool coloured = cell.kind >= KindColour0 && cell.kind < colours;
                    if (row <= 4) {
                        EXPECT_EQ(cell.kind, KindEmpty) << column << "," << row;
                    } else if (row >= 100 && row <= 104) {
                        EXPECT_EQ(cell.kind, KindCheckpoint) << column << "," << row;
                    } else if (row <= 9 || row >= 105) {
                        EXPECT_TRUE(coloured) << column << "," << row << " is " << cell.kind;
                    } else {
                        EXPECT_TRUE(coloured || cell.kind == KindHard || cell.kind == KindAirCapsule)
                            << column << "," << row << " is " << cell.kind;
                    }
                }
            }
        }
    }
}

TEST_F(StageTest, CapsuleLadderWidensWithTheStage) {
    struct {
        int stage;
        std::vector<int> rows;
    } cases[] = {
        {0, {11, 21, 31, 41, 51, 61, 71, 81, 91}},
        {1, {11, 22, 33, 44, 55, 66, 77, 88, 99}},
        {9, {11, 30, 49, 68, 87}},
    };
    for (auto& c : cases) {
        SCOPED_TRACE(c.stage);
        srand(5);
        GenerateStage(field, c.stage);
        EXPECT_EQ(AllCapsuleRows(), c.rows);
        for (int row : c.rows) {
            EXPECT_EQ(CellAt(0, row).kind == KindAirCapsule, false);  // column 0 is never drawn
            EXPECT_EQ(CellAt(8, row).kind == KindAirCapsule, false);
        }
    }
}

TEST_F(StageTest, GuardBlocksFollowCapsuleGuard) {
    // Which neighbours (left, right, above, below) must be hard for each guard.
    struct {
        int stage;
        bool left, right, above, below;
    } cases[] = {
        {0, false, false, true, false},   // guard 1
        {1, false, false, true, true},    // guard 3
        {3, true, true, true, true},      // guard 4
        {4, false, false, true, false},   // guard 1
        {10, false, false, true, false},  // guard 1
    };
    for (auto& c : cases) {
        for (unsigned seed : {3u, 99u}) {
            SCOPED_TRACE(testing::Message() << "stage " << c.stage << " seed " << seed);
            srand(seed);
            GenerateStage(field, c.stage);
            for (int row = 11; row <= 99; ++row) {
                for (int column = 1; column <= 7; ++column) {
                    if (CellAt(column, row).kind != KindAirCapsule) continue;
                    // A guard in row 100 gives way to the checkpoint row.
                    int below = row + 1 == 100 ? KindCheckpoint : KindHard;
                    EXPECT_TRUE(!c.left || CellAt(column - 1, row).kind == KindHard) << column << "," << row;
                    EXPECT_TRUE(!c.right || CellAt(column + 1, row).kind == KindHard) << column << "," << row;
                    EXPECT_TRUE(!c.above || CellAt(column, row - 1).kind == KindHard) << column << "," << row;
                    EXPECT_TRUE(!c.below || CellAt(column, row + 1).kind == below) << column << "," << row;
                }
            }
        }
    }
}

TEST_F(StageTest, StageOneCapsuleInRow99LosesItsLowerGuardToTheCheckpoints) {
    srand(11);
    GenerateStage(field, 1);
    ASSERT_EQ(AllCapsuleRows().back(), 99);
    for (int column = 0; column < FieldColumns; ++column) EXPECT_EQ(CellAt(column, 100).kind, KindCheckpoint);
}

TEST_F(StageTest, GoalFieldIsOneColour) {
    srand(8);
    GenerateStage(field, 10);
    for (int row = 5; row < FieldRows; ++row)
        for (int column = 0; column < FieldColumns; ++column) {
            int kind = CellAt(column, row).kind;
            EXPECT_TRUE(kind == KindColour0 || kind == KindHard || kind == KindAirCapsule ||
                        kind == KindCheckpoint)
                << kind;
        }
}

TEST_F(StageTest, HardRunsAreCutAtTheRightEdge) {
    // What the stage before left: every cell once dug by the player.
    ClearField();
    for (auto& column : field.cells)
        for (Cell& cell : column) cell.removedByPlayer = 1;
    Script(1, 4,
           {
               {0, DrawFor(3, 4), DrawFor(8, 9)},  // row 10: three long from column 8
               {0, DrawFor(3, 4), RandMax},        // row 11: starts in column 9
               {0, DrawFor(0, 4), DrawFor(2, 9)},  // row 12: length 0
               {0, RandMax, DrawFor(0, 9)},        // row 13: the rare length of 4
               {0, DrawFor(2, 4), DrawFor(6, 9)},  // row 14: two long from column 6
           },
           std::vector<int>(9, ColumnDraw(4)));
    GenerateStage(field, 0);
    FieldPicture want = {
        "1111H111H",  // the capsule's guard above and the cut run
        "1111A1111", "111111111", "HHHH11111", "111111HH1",
    };
    EXPECT_EQ(KindPicture(10, 5), want);
    // A run's blocks are new; the capsule's guard only takes the hard kind,
    // and the cell keeps what the stage before left in it.
    const int guardColumn = 4, guardRow = 10;
    for (int row = 10; row < 15; ++row)
        for (int column = 0; column < FieldColumns; ++column)
            if (CellAt(column, row).kind == KindHard) {
                const bool guard = column == guardColumn && row == guardRow;
                EXPECT_EQ(CellAt(column, row).removedByPlayer, guard ? 1 : 0) << column << "," << row;
            }
}

TEST_F(StageTest, CapsuleDrawnInColumn8KeepsItsGuardsInside) {
    // Stage 3 walls capsules in on all four sides; the right guard of a
    // capsule in column 8 would lie outside the shaft.
    Script(2, 4, {}, {RandMax, ColumnDraw(1)});
    GenerateStage(field, 3);
    FieldPicture want = {
        "22222222H",
        "2222222HA",
        "22222222H",
    };
    EXPECT_EQ(KindPicture(10, 3), want);
    // The next capsule (3 + 10 rows on) in column 1 has its left guard in column 0.
    EXPECT_EQ(KindPicture(23, 3), (FieldPicture{"2H2222222", "HAH222222", "2H2222222"}));
}

TEST_F(StageTest, ZeroOrNegativeAirIntervalStillEndsTheLadder) {
    for (int interval : {0, -5, -1000}) {
        SCOPED_TRACE(interval);
        settings.airInterval = interval;
        srand(4);
        GenerateStage(field, 0);  // spacing 1: a capsule drawn in every row 11..99
        EXPECT_EQ(AllCapsuleRows().back(), 99);
        EXPECT_EQ(KindPicture(100, 1), FieldPicture{"CCCCCCCCC"});
    }
}

TEST_F(StageTest, FieldsThatGenerationLeavesAlone) {
    ClearField();
    for (auto& column : field.cells)
        for (Cell& cell : column) {
            cell.removedByPlayer = 1;
            cell.vanishTimer = 9;
            cell.searchMark = 1;
            cell.joinMask = 15;
            cell.shakeTimer = 40;
        }
    srand(21);
    GenerateStage(field, 2);
    for (int row = 0; row < FieldRows; ++row)
        for (int column = 0; column < FieldColumns; ++column) {
            const Cell& cell = CellAt(column, row);
            EXPECT_EQ(cell.vanishTimer, 9);
            EXPECT_EQ(cell.searchMark, 1);
            EXPECT_EQ(cell.joinMask, 0);
            EXPECT_EQ(cell.shakeTimer, 0);
        }
    // removedByPlayer survives except on hard-run cells; at least the empty shaft keeps it.
    EXPECT_EQ(CellAt(4, 2).removedByPlayer, 1);
}

TEST_F(StageTest, HugeAirIntervalLeavesOneCapsuleAndStaysInTheField) {
    // A spacing past INT_MAX (stage plus interval) must not wrap the row back
    // into the ladder or out of the field: the first capsule, row 11, is the only one.
    struct {
        int interval, stage;
    } cases[] = {
        {INT_MAX, 0}, {INT_MAX, 9}, {INT_MAX - 5, 9}, {INT_MAX - 88, 0}, {2147483000, 10},
    };
    for (auto& c : cases) {
        SCOPED_TRACE(testing::Message() << "interval " << c.interval << " stage " << c.stage);
        settings.airInterval = c.interval;
        srand(7);
        GenerateStage(field, c.stage);
        EXPECT_EQ(AllCapsuleRows(), std::vector<int>{11});
    }
    // The far negative end is a spacing of 1, down to row 99.
    settings.airInterval = INT_MIN;
    srand(7);
    GenerateStage(field, 9);
    EXPECT_EQ(AllCapsuleRows().back(), 99);
}

// The game's own generator draws what the C library's rand() draws from the
// same seed, and a restore jumps to any count as if every draw were made.
TEST(RandomDraws, TheGameDrawsRandsSequenceAndRestoresAnyCountAtOnce) {
    for (unsigned seed : {0u, 1u, 12345u, 4294967295u}) {
        SCOPED_TRACE(seed);
        for (unsigned long draws : {0ul, 1ul, 2ul, 30ul, 31ul, 32ul, 310ul, 4097ul, 123457ul}) {
            RestoreRandom(seed, draws);
            EXPECT_EQ(randomDraws, draws);
            srand(seed);
            for (unsigned long i = 0; i < draws; ++i) rand();
            for (int i = 0; i < 64; ++i) ASSERT_EQ(randomSource(), rand()) << draws << " then " << i;
        }
    }
    // Far beyond anything stepped here (it took 28 s one by one): ten draws
    // short of the count, then ten made, is the same generator.
    const unsigned long far = 4294967295ul;
    RestoreRandom(77, far - 10);
    for (int i = 0; i < 10; ++i) RandomInt(4);
    std::vector<int> stepped, jumped;
    for (int i = 0; i < 64; ++i) stepped.push_back(randomSource());
    RestoreRandom(77, far);
    EXPECT_EQ(randomDraws, far);
    for (int i = 0; i < 64; ++i) jumped.push_back(randomSource());
    EXPECT_EQ(jumped, stepped);
}
