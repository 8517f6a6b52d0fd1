/*
 * Checks the board a new game starts on and the fixed pool of bursts. The layout test dirties the
 * pool, lays out a game and reads the field back as text pictures; the burst tests fill the pool
 * directly or let BurstAroundPlayer scan the rows around playState.playerY. Field, pool and player
 * position are globals that outlive a test, so the burst tests clear the pool before they count.
 */
#include "field/start_area.h"

#include <cstdlib>

#include <gtest/gtest.h>

#include "field/field.h"
#include "field/game_state.h"
#include "field/play_state.h"
#include "field/stage.h"
#include "field_fixture.h"
#include "settings/settings.h"

namespace {

// The layout steps a new game runs before its frame loop.
void LayOutNewGame() {
    playState.playerX = 96;
    playState.playerY = -48;
    GenerateStage(field, 0);
    // GenerateStage gives rows 5 to 9 random colours, so the start pattern has to go in after it
    // or it would be overwritten.
    PlaceStartArea(field);
    ClearBursts(game);
}

int ActiveBursts() {
    int n = 0;
    for (const Burst& b : bursts) n += b.active;
    return n;
}

}  // namespace

TEST(StartArea, NewGameLayout) {
    ResetSettings();
    for (unsigned seed : {1u, 42u, 31337u}) {
        SCOPED_TRACE(seed);
        srand(seed);
        // Non-zero values everywhere, so a clear that did nothing or reset only the active flag
        // would fail the checks below.
        for (Burst& b : bursts) b = Burst{3, 3, 3, 1};
        LayOutNewGame();
        FieldPicture want = {
            ".........", ".........", ".........", ".........", ".........",
            "HHHH0HHHH", "HHHH1HHHH", "HH22222HH", "HH33333HH", "000000000",
        };
        EXPECT_EQ(KindPicture(0, 10), want);
        for (int row = 5; row < 10; ++row)
            for (int column = 0; column < FieldColumns; ++column) {
                EXPECT_EQ(CellAt(column, row).state, StateStill);
                EXPECT_EQ(CellAt(column, row).hitCount, 0);
            }
        EXPECT_EQ(ActiveBursts(), 0);
        EXPECT_EQ(bursts[0].column, 0);
        EXPECT_EQ(playState.playerX, 96);
        EXPECT_EQ(playState.playerY, -48);
    }
}

TEST(StartArea, PatternHasFortyFiveEntriesCoveringRowsFiveToNine) {
    int seen[5][FieldColumns] = {};
    for (const StartPatternEntry& e : startPattern) {
        // The bounds are asserted before they index seen; pattern rows 0 to 4 stand for field rows
        // 5 to 9.
        ASSERT_TRUE(e.row >= 0 && e.row < 5 && e.column >= 0 && e.column < FieldColumns);
        ++seen[e.row][e.column];
    }
    for (auto& row : seen)
        for (int n : row) EXPECT_EQ(n, 1);
}

TEST(Bursts, PoolTakesTheFirstFreeSlot) {
    ClearBursts(game);
    EXPECT_EQ(AddBurst(game, 1, 2, 15), 0);
    EXPECT_EQ(AddBurst(game, 3, 4, 15), 0);
    EXPECT_EQ(AddBurst(game, 5, 6, 15), 0);
    bursts[1].active = 0;
    EXPECT_EQ(AddBurst(game, 7, -3, 9), 0);
    EXPECT_EQ(bursts[1].column, 7);
    EXPECT_EQ(bursts[1].row, -3);
    EXPECT_EQ(bursts[1].timer, 9);
    EXPECT_EQ(bursts[1].active, 1);
    EXPECT_EQ(bursts[2].column, 5);
}

TEST(Bursts, FullPoolDropsTheBurst) {
    ClearBursts(game);
    for (int i = 0; i < BurstCount; ++i) ASSERT_EQ(AddBurst(game, i % 9, i, 15), 0);
    Burst last = bursts[BurstCount - 1];
    // A full pool answers 1 and overwrites nothing: the last slot keeps row BurstCount - 1.
    EXPECT_EQ(AddBurst(game, 8, 8, 15), 1);
    EXPECT_EQ(ActiveBursts(), BurstCount);
    EXPECT_EQ(bursts[BurstCount - 1].row, last.row);
}

TEST(Bursts, StageChangeShowerAroundThePlayer) {
    // Passing a stage from row 99: rows 95..103 are looked at.
    ClearField();
    SetKinds(
        {
            "1........",  // row 94: outside the shower
            "2........",  // row 95
            ".........", ".........", ".........",
            ".........",  // row 99: the player's own row, dug empty
            "CCCCCCCCC", "CCCCCCCCC", "CCCCCCCCC",
            "CCCCCCCC.",  // row 103
            "CCCCCCCCC",  // row 104: outside
        },
        94);
    ClearBursts(game);
    playState.playerY = 99 * 24;
    BurstAroundPlayer(game);
    // Row 95 gives 1, rows 100 to 102 give 9 each and row 103 gives 8, so 36.
    EXPECT_EQ(ActiveBursts(), 1 + 9 * 3 + 8);
    EXPECT_EQ(bursts[0].column, 0);
    // Burst rows count from the player's row, plus one: -3 for row 95, 2 for row 100.
    EXPECT_EQ(bursts[0].row, 95 - 99 + 1);
    EXPECT_EQ(bursts[0].timer, 15);
    EXPECT_EQ(bursts[1].row, 100 - 99 + 1);
    EXPECT_EQ(bursts[BurstCount - 1].active, 0);
}

TEST(Bursts, ThirtyStillActiveLeaveRoomForSeventy) {
    ClearField();
    SetKinds({"111111111", "111111111", "111111111", "111111111", "111111111", "111111111", "111111111",
              "111111111", "111111111"},
             95);
    ClearBursts(game);
    for (int i = 0; i < 30; ++i) AddBurst(game, 0, 0, 15);
    playState.playerY = 99 * 24;
    BurstAroundPlayer(game);  // wants 81
    EXPECT_EQ(ActiveBursts(), BurstCount);
    EXPECT_EQ(bursts[30].row, 95 - 99 + 1);
    // The 70th and last burst that fits has index 69 in the scan; 69 / 9 = 7 rows below row 95 is
    // row 102, stored as 4.
    EXPECT_EQ(bursts[BurstCount - 1].row, 95 - 99 + 1 + 69 / 9);
}
