// Field drawing on the dummy display with solid test pictures: join tiles and
// the masks that pick them, shaking, falling and vanishing blocks, the
// camera and the backdrop, bursts, and the player's pose.

#include "field/game_state.h"
#include "field/join_masks.h"
#include "render/field_view.h"

#include "render_fixture.h"

#include <algorithm>
#include <utility>
#include <vector>

namespace {

// The join mask of every cell as one hex digit.
FieldPicture MaskPicture(int top, int count) {
    // Masking with 15 keeps the index inside the sixteen digits. The tests seed masks with 14, so
    // an "e" in a picture marks a cell that was left untouched, as long as no block in it really
    // joins above, left and below only.
    return Picture(top, count, [](const Cell& cell) { return "0123456789abcdef"[cell.joinMask & 15]; });
}

// Writes the mask to the whole field, not just the rows a picture covers, so a value left by an
// earlier case cannot pass for a computed one.
void SetEveryMask(int mask) {
    for (auto& column : field.cells)
        for (Cell& cell : column) cell.joinMask = mask;
}

class FieldDrawing : public DrawTest {
protected:
    // A block at field cell (column, row) with the camera on playerY.
    static Cell& Block(int column, int row, int kind, int state = StateStill) {
        // Only kind and state are written. Hit count, offset, timers and join mask keep what the
        // cell already held, so a test that reuses a cell must clear or set them itself. The
        // returned reference lets it do so in the same statement.
        Cell& cell = CellAt(column, row);
        cell.kind = kind;
        cell.state = state;
        return cell;
    }
};

}  // namespace

// Walks all sixteen masks. The horizontal bits choose the sheet column and the vertical bits the
// row, independently of each other: mask 9 (right and below) gives column 1, row 1, and mask 5
// (right and left) gives column 2, row 0.
TEST_F(FieldDrawing, EachMaskPicksTheTileOfItsJoins) {
    SDL_Surface* sheet = blockBitmaps->surfaces[KindColour2];
    for (int mask = 0; mask < 16; ++mask) {
        SCOPED_TRACE(mask);
        const bool right = mask & 1, above = mask & 2, left = mask & 4, below = mask & 8;
        // Along each axis the order is none, start of a run, middle, end: a block joined only to
        // the right is the left end and takes column 1, one joined only to the left takes column
        // 3.
        const int tileColumn = left && right ? 2 : right ? 1 : left ? 3 : 0;
        const int tileRow = above && below ? 2 : below ? 1 : above ? 3 : 0;
        const Rgb tile = TileColour(KindColour2, tileColumn, tileRow);
        // Repainted for each mask, or the previous tile would still be there when the pixels just
        // outside the new one are checked.
        Fill(screen_back, Ground);
        DrawJoinTile(sheet, screen_back, mask, 30, 40);
        // The four corners and an inner point of a 24 by 24 tile at (30, 40): the last column is
        // 30 + 23 = 53 and the last row 40 + 23 = 63.
        for (auto [x, y] : {std::pair{30, 40}, {53, 40}, {30, 63}, {53, 63}, {41, 51}})
            EXPECT_EQ(At(x, y), tile);
        // One pixel beyond each side must still be ground, which catches a tile cut too large or
        // placed one pixel off.
        for (auto [x, y] : {std::pair{29, 40}, {54, 40}, {30, 39}, {30, 64}}) EXPECT_EQ(At(x, y), Ground);
    }
}

// A null sheet and a null target are both accepted and leave the screen as it was.
TEST_F(FieldDrawing, JoinTileWithoutASheetDrawsNothing) {
    DrawJoinTile(nullptr, screen_back, 5, 30, 40);
    DrawJoinTile(blockBitmaps->surfaces[FirstJoinSheetSlot], nullptr, 5, 30, 40);
    EXPECT_EQ(At(30, 40), Ground);
    // A colour whose sheet is missing leaves its blocks undrawn, and the rest drawn.
    SDL_FreeSurface(blockBitmaps->surfaces[KindColour1]);
    // The slot must be cleared after the free: null is how the drawing tells a missing sheet, and
    // a stale pointer would be used as a picture.
    blockBitmaps->surfaces[KindColour1] = nullptr;
    Block(0, 4, KindColour1);
    Block(1, 4, KindColour0);
    playState.playerY = 96;
    // The two blocks differ in kind, so both get mask 0, and the one that is drawn must show tile
    // (0, 0).
    UpdateJoinMasks(field);
    DrawBlocks(game);
    EXPECT_EQ(At(0, 96), Ground);
    EXPECT_EQ(At(24, 96), TileColour(KindColour0, 0, 0));
}

// In the cross, the centre has all four neighbours and reads f, its left arm joins only to the
// right and reads 1, and the top joins only below and reads 8. In the last case the blocks marked
// s and l get new masks while those marked f, k, v and x keep theirs; yet the top left 2 reads 9,
// because it joins the moving block on its right as well as the one below.
TEST_F(FieldDrawing, MasksJoinSameKindNeighbours) {
    struct Case {
        const char* name;
        FieldPicture kinds, states, masks;
    } cases[] = {
        {"lone block, a cross, a run of three and a column",
         {".1.......", "111......", ".1..222..", "........3", "........3"},
         {},
         {"e8eeeeeee", "1f4eeeeee", "e2ee154ee", "eeeeeeee8", "eeeeeeee2"}},
        {"different kinds never join", {"01.2.....", "10.3....."}, {}, {"00e0eeeee", "00e0eeeee"}},
        {"hard blocks, capsules and empty cells keep their masks",
         {"HH.AA.11.", "HH.AA.11."},
         {},
         {"eeeeee9ce", "eeeeee36e"}},
        {"a block on the move keeps its mask, its neighbours still join it",
         {"222.333.C", "222.333.C", ".........", "000.11111"},
         {"sfs.sks.v", "sss.svs.l", ".........", "lls.sxlks"},
         {"9ece9ecee", "376e3e6e2", "eeeeeeeee", "154e155e4"}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        SetKinds(c.kinds, 10);
        SetStates(c.states, 10);
        // 14 is above, left and below together, a combination that no block in these pictures has,
        // so a cell that still holds it was not recomputed.
        SetEveryMask(14);
        UpdateJoinMasks(field);
        EXPECT_EQ(MaskPicture(10, static_cast<int>(c.masks.size())), c.masks);
    }
}

// With one kind in every cell, a neighbour lookup that ran past an edge and landed on some other
// cell would find a match and set a bit that must stay clear. The corners, two edge cells and an
// inner cell show which bits survive.
TEST_F(FieldDrawing, FieldEdgesNeverMatch) {
    for (auto& column : field.cells)
        for (Cell& cell : column) cell.kind = KindColour3;
    UpdateJoinMasks(field);
    EXPECT_EQ(CellAt(0, 0).joinMask, 1 | 8);
    EXPECT_EQ(CellAt(8, 0).joinMask, 4 | 8);
    EXPECT_EQ(CellAt(0, 109).joinMask, 1 | 2);
    EXPECT_EQ(CellAt(8, 109).joinMask, 4 | 2);
    EXPECT_EQ(CellAt(4, 0).joinMask, 1 | 4 | 8);
    EXPECT_EQ(CellAt(4, 109).joinMask, 1 | 2 | 4);
    EXPECT_EQ(CellAt(4, 50).joinMask, 15);
}

TEST_F(FieldDrawing, ShakeOffsetsFollowTheSixteenStepPattern) {
    const int pattern[16] = {-1, -2, -3, -4, -3, -2, -1, 0, 1, 2, 3, 4, 3, 2, 1, 0};
    // The pattern runs for four whole rounds and two steps more: 65 % 16 is 1, giving -2. At 66
    // the pattern would give -3, but the offset is cut to 0 from there on.
    for (int t = 0; t <= 65; ++t) EXPECT_EQ(ShakeOffset(t), pattern[t % 16]) << t;
    for (int t : {66, 67, 71, 72, 80, 1000}) EXPECT_EQ(ShakeOffset(t), 0) << t;
}

// Each case puts one block alone at column 4, row 4 and checks both which picture is drawn and
// where, so a wrong offset fails even when the picture is right.
TEST_F(FieldDrawing, EachStatePlacesItsPicture) {
    struct Case {
        const char* name;
        int kind, state, hitCount, offsetY, shakeTimer, vanishTimer;
        int set, slot, dx, dy;  // slot -1: the tile of joinMask 0 of the kind's sheet
    } cases[] = {
        {"still hard block, no hits", KindHard, StateStill, 0, 0, 0, 0, SetBlock, HardBlockSlot, 0, 0},
        {"hard block after four hits", KindHard, StateLanded, 4, 0, 0, 0, SetBlock, HardBlockSlot + 4, 0, 0},
        {"air capsule", KindAirCapsule, StateStill, 0, 0, 0, 0, SetBlock, AirCapsuleSlot, 0, 0},
        {"coloured block", KindColour1, StateStill, 0, 0, 0, 0, SetBlock, -1, 0, 0},
        {"checkpoint block", KindCheckpoint, StateStill, 0, 0, 0, 0, SetBlock, -1, 0, 0},
        {"falling, just moved", KindHard, StateFalling, 2, 18, 0, 0, SetBlock, HardBlockSlot + 2, 0, -18},
        {"falling, 6 above", KindAirCapsule, StateFalling, 0, 6, 0, 0, SetBlock, AirCapsuleSlot, 0, -6},
        {"shaking at 65", KindHard, StateShaking, 0, 0, 65, 0, SetBlock, HardBlockSlot, -2, 0},
        {"shaking at 0", KindHard, StateShaking, 0, 0, 0, 0, SetBlock, HardBlockSlot, -1, 0},
        {"shaking at 11", KindColour3, StateShaking, 0, 0, 11, 0, SetBlock, -1, 4, 0},
        {"shaking at 66 is drawn in place", KindHard, StateShaking, 0, 0, 66, 0, SetBlock, HardBlockSlot, 0,
         0},
        {"shaking at 72 is drawn in place", KindHard, StateShaking, 0, 0, 72, 0, SetBlock, HardBlockSlot, 0,
         0},
        {"dug, vanish 8", KindColour0, StateVanishing, 0, 0, 0, 8, SetChara, FirstVanishSlot + 3, 0, 0},
        {"dug, vanish 7", KindColour0, StateVanishing, 0, 0, 0, 7, SetChara, FirstVanishSlot + 4, 0, 0},
        {"dug, vanish 4", KindHard, StateVanishing, 0, 0, 0, 4, SetChara, FirstVanishSlot + 4, 0, 0},
        {"dug, vanish 3", KindColour0, StateVanishing, 0, 0, 0, 3, SetChara, LastVanishSlot, 0, 0},
        {"vanish 0", KindColour0, StateVanishing, 0, 0, 0, 0, SetChara, LastVanishSlot, 0, 0},
        {"chain, vanish 20", KindColour2, StateVanishing, 0, 0, 0, 20, SetChara, FirstVanishSlot, 0, 0},
        {"chain, vanish 16", KindColour2, StateVanishing, 0, 0, 0, 16, SetChara, FirstVanishSlot + 1, 0, 0},
        {"chain, vanish 12", KindColour2, StateVanishing, 0, 0, 0, 12, SetChara, FirstVanishSlot + 2, 0, 0},
        {"vanished", KindColour2, StateVanished, 0, 0, 0, 0, SetChara, LastVanishSlot, 0, 0},
    };
    playState.playerY = 96;  // row 4 at screen y 96
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // Removes the last case's block. The join mask is not set below, so the cases with slot -1
        // also count on a cleared cell having mask 0.
        ClearField();
        Cell& cell = Block(4, 4, c.kind, c.state);
        // Hits move a hard block along consecutive slots: four hits show HardBlockSlot + 4.
        cell.hitCount = c.hitCount;
        // The offset is a distance still to fall, so it is subtracted from the resting height: 18
        // draws the block at 96 - 18 = 78.
        cell.offsetY = c.offsetY;
        cell.shakeTimer = c.shakeTimer;
        // The expected frames follow 5 - vanishTimer / 4 in whole numbers: 20 gives the first
        // frame, 8 gives 3, and 7 gives 4 because 7 / 4 is 1. Below 4 the last frame stays.
        cell.vanishTimer = c.vanishTimer;
        Fill(screen_back, Ground);
        DrawBlocks(game);
        // Column 4 starts at 4 * 24 = 96 across, and with playerY at 96 row 4 starts at 96 down as
        // well.
        const int x = 96 + c.dx, y = 96 + c.dy;
        if (c.slot < 0) {
            EXPECT_EQ(At(x, y), TileColour(c.kind, 0, 0));
            EXPECT_EQ(At(x + 23, y + 23), TileColour(c.kind, 0, 0));
        } else {
            EXPECT_EQ(SlotAt(c.set, x, y), c.slot);
            EXPECT_EQ(SlotAt(c.set, x + 23, y + 23), c.slot);
        }
        EXPECT_EQ(At(x - 1, y), Ground);
        EXPECT_EQ(At(x, y - 1), Ground);
        EXPECT_EQ(At(x + 24, y), Ground);
        EXPECT_EQ(At(x, y + 24), Ground);
    }
}

// The first update gives the run the masks 1, 5 and 4. After the middle block starts shaking, the
// second update must leave its 5 alone, though its left neighbour is gone, while the resting block
// on the right is recomputed and still joins it.
TEST_F(FieldDrawing, MovingBlockKeepsTheTileOfItsLastRestingFrame) {
    SetKinds({"111......"}, 4);
    playState.playerY = 96;
    UpdateJoinMasks(field);
    CellAt(1, 4).state = StateShaking;
    // At 72 the shake offset is 0, so the block is drawn exactly at x 24 and the pixel check below
    // needs no correction.
    CellAt(1, 4).shakeTimer = 72;
    CellAt(0, 4).kind = KindEmpty;  // its left neighbour has gone meanwhile
    UpdateJoinMasks(field);
    DrawBlocks(game);
    EXPECT_EQ(At(24, 96), TileColour(KindColour1, 2, 0));  // still joined both ways
    EXPECT_EQ(At(48, 96), TileColour(KindColour1, 3, 0));
}

TEST_F(FieldDrawing, CameraAtTheStartOfAStage) {
    // Rows 0..4 of column 2 told apart by their hard-block damage.
    for (int row = 0; row <= 4; ++row) Block(2, row, KindHard).hitCount = row;
    // A row's screen height is 24 * row - playerY + 96, so at -48 row 0 starts at 144 and row 3 at
    // 216.
    playState.playerY = -48;
    DrawFieldBackground(game);
    DrawBlocks(game);
    for (int row = 0; row <= 3; ++row) {
        EXPECT_EQ(SlotAt(SetBlock, 48, 144 + 24 * row), HardBlockSlot + row) << row;
        EXPECT_EQ(SlotAt(SetBlock, 71, 167 + 24 * row), HardBlockSlot + row) << row;
    }
    // The pixel just above row 0 must belong to no block, since the field has nothing higher.
    EXPECT_EQ(SlotAt(SetBlock, 48, 143), -1);
    // The backdrop is not shifted.
    for (int y = 0; y < ScreenHeight; ++y) ASSERT_EQ(At(0, y), BackdropColour(y)) << y;
}

TEST_F(FieldDrawing, CameraKeepsThePlayersCellAtNinetySix) {
    // Damage repeats every five rows, so each row differs from its neighbours and a picture
    // shifted by one row is noticed.
    for (int row = 0; row < FieldRows; ++row) Block(0, row, KindHard).hitCount = row % 5;
    // 0 leaves 96 empty lines above the field, 100 and 1203 cut rows at the screen's top, and 2520
    // runs past the field's end: row 110 would start at screen y 216.
    for (int playerY : {0, 100, 1203, 2376, 2520}) {
        SCOPED_TRACE(playerY);
        playState.playerY = playerY;
        Fill(screen_back, Ground);
        DrawBlocks(game);
        for (int y = 0; y < ScreenHeight; ++y) {
            const int fieldY = y + playerY - 96;
            const bool inField = fieldY >= 0 && fieldY < 24 * FieldRows;
            const int expected = inField ? HardBlockSlot + (fieldY / 24) % 5 : -1;
            ASSERT_EQ(SlotAt(SetBlock, 10, y), expected) << "screen y " << y;
        }
        EXPECT_EQ(At(24, 96), Ground);  // only column 0 holds blocks
    }
}

// The shift k is minus the remainder by 24 of playerY halved and rounded down. 47 halves to 23 and
// gives -23, 48 halves to 24 and starts over at 0. Below zero the rounding matters: -3 becomes -2
// and gives 2, -47 becomes -24 and gives 0.
TEST_F(FieldDrawing, BackdropScrollsAtHalfSpeed) {
    struct {
        int playerY, k;
    } cases[] = {
        {-48, 0}, {-47, 0}, {-46, 23}, {-3, 2}, {-1, 1}, {0, 0},      {1, 0},
        {2, -1},  {10, -5}, {47, -23}, {48, 0}, {49, 0}, {2399, -23},
    };
    for (auto c : cases) {
        SCOPED_TRACE(c.playerY);
        playState.playerY = c.playerY;
        Fill(screen_back, Ground);
        DrawFieldBackground(game);
        for (int y = 0; y < ScreenHeight; ++y) {
            const Rgb expected = y < c.k ? Ground : BackdropColour(y - c.k);
            ASSERT_EQ(At(5, y), expected) << "screen y " << y;
        }
        // The backdrop is as wide as the nine columns, 9 * 24 = 216 pixels, so 215 is its last
        // column.
        EXPECT_EQ(At(215, 100), BackdropColour(100 - c.k));
        EXPECT_EQ(At(216, 100), Ground);
    }
}

TEST_F(FieldDrawing, BurstShowsItsFramesAndIsFreedOnTheFifteenthCall) {
    playState.playerY = 96;
    ASSERT_EQ(AddBurst(game, 2, 5, 15), 0);
    std::vector<int> shown;
    for (int call = 0; call < 16; ++call) {
        Fill(screen_back, Ground);
        // Stepping comes before drawing, so the first picture seen is already the second vanish
        // frame, and the step that frees the burst on the fifteenth call leaves nothing to draw.
        StepBursts(game);
        DrawBursts(game);
        shown.push_back(SlotAt(SetChara, 48, 120));
        if (call < 14) {
            EXPECT_EQ(bursts[0].active, 1) << call;
        } else {
            EXPECT_EQ(bursts[0].active, 0) << call;
        }
    }
    // The vanish frames from the second on, three calls each, the last for two.
    const int v = FirstVanishSlot;
    const std::vector<int> slots = {v + 1, v + 1, v + 1, v + 2, v + 2, v + 2, v + 3, v + 3,
                                    v + 3, v + 4, v + 4, v + 4, v + 5, v + 5, -1,    -1};
    EXPECT_EQ(shown, slots);
}

// A burst survives while 24 * row - playerY lies between -119 and 223. Row 10 with playerY 359
// gives 240 - 359 = -119 and is kept; 360 gives -120 and frees it.
TEST_F(FieldDrawing, BurstLeavingTheBandIsFreedForGood) {
    struct {
        int row, playerY;
        bool kept;
    } cases[] = {
        {10, 359, true},   // 119 px above the player's cell top
        {10, 360, false},  // 120 px above
        {10, 17, true},    // 223 px below
        {10, 16, false},   // 224 px below
        {-1, -48, true},   // thrown above a new stage's top
        {-5, 0, false},    // 120 px above
    };
    for (auto c : cases) {
        SCOPED_TRACE(testing::Message() << "row " << c.row << " playerY " << c.playerY);
        // Emptying the list first makes each new burst land in entry 0, the one checked below.
        ClearBursts(game);
        AddBurst(game, 3, c.row, 15);
        playState.playerY = c.playerY;
        StepBursts(game);
        DrawBursts(game);
        EXPECT_EQ(bursts[0].active, c.kept ? 1 : 0);
        // Back in the middle of the view, a freed burst stays gone.
        playState.playerY = 24 * c.row;
        Fill(screen_back, Ground);
        StepBursts(game);
        DrawBursts(game);
        EXPECT_EQ(SlotAt(SetChara, 72, 96), c.kept ? FirstVanishSlot + 1 : -1);
    }
    // Where a burst is drawn: its cell through the camera, partly off the top here.
    ClearBursts(game);
    AddBurst(game, 1, 10, 15);
    playState.playerY = 359;
    Fill(screen_back, Ground);
    StepBursts(game);
    DrawBursts(game);
    // The cell's top is at 240 - 359 + 96 = -23, so only its last pixel line is on the screen, at
    // y 0.
    EXPECT_EQ(SlotAt(SetChara, 24, 0), FirstVanishSlot + 1);
    EXPECT_EQ(SlotAt(SetChara, 47, 0), FirstVanishSlot + 1);
    EXPECT_EQ(SlotAt(SetChara, 24, 1), -1);
}

// The cases fix which state wins when several hold: a lost game first, then a fall of more than 20
// frames, then a stun, then digging, then walking, and last the standing pose of the facing. A
// facing outside the known ones gives slot 0.
TEST_F(FieldDrawing, PlayerPoseForEachState) {
    struct Case {
        const char* name;
        int facing, walkFrames, digAnim, stunTimer, stunSprite, fallFrames, gameOver, gameOverFrames;
        int slot;
    } cases[] = {
        {"standing, facing down", FacingDown, 0, 0, 0, 0, 0, 0, 0, PoseDownSlot},
        {"standing, facing up", FacingUp, 0, 0, 0, 0, 0, 0, 0, PoseUpSlot},
        {"standing, facing left", FacingLeft, 0, 0, 0, 0, 0, 0, 0, PoseLeftSlot},
        {"standing, facing right", FacingRight, 0, 0, 0, 0, 0, 0, 0, PoseRightSlot},
        {"no such facing", 7, 0, 0, 0, 0, 0, 0, 0, 0},
        {"walking right, first step", FacingRight, 1, 0, 0, 0, 0, 0, 0, PoseRightSlot + 5},
        {"walking right, step 2", FacingRight, 2, 0, 0, 0, 0, 0, 0, PoseRightSlot + 6},
        {"walking right, step 3", FacingRight, 3, 0, 0, 0, 0, 0, 0, PoseRightSlot + 6},
        {"walking right, step 4", FacingRight, 4, 0, 0, 0, 0, 0, 0, PoseRightSlot + 7},
        {"walking right, step 7", FacingRight, 7, 0, 0, 0, 0, 0, 0, PoseRightSlot + 8},
        {"walking right, step 8 starts over", FacingRight, 8, 0, 0, 0, 0, 0, 0, PoseRightSlot + 5},
        {"walking left", FacingLeft, 6, 0, 0, 0, 0, 0, 0, PoseLeftSlot + 8},
        {"digging, first frames", FacingLeft, 0, 2, 0, 0, 0, 0, 0, PoseLeftSlot},
        {"digging, middle", FacingLeft, 0, 3, 0, 0, 0, 0, 0, PoseLeftSlot + 1},
        {"digging, last", FacingDown, 0, 8, 0, 0, 0, 0, 0, PoseDownSlot + 2},
        {"digging while walking shows the dig", FacingRight, 5, 4, 0, 0, 0, 0, 0, PoseRightSlot + 1},
        {"stunned", FacingRight, 5, 0, 10, StunRightFrontSlot, 0, 0, 0, StunRightFrontSlot},
        {"stunned, facing left", FacingLeft, 0, 4, 1, StunLeftBehindSlot, 0, 0, 0, StunLeftBehindSlot},
        {"falling, 20 frames is not yet the fall pose", FacingDown, 0, 0, 0, 0, 20, 0, 0, PoseDownSlot},
        {"falling, 21 frames", FacingDown, 0, 0, 0, 0, 21, 0, 0, FallSecondSlot},
        {"falling, 24 frames", FacingDown, 0, 0, 0, 0, 24, 0, 0, FallFirstSlot},
        {"falling, 29 frames", FacingRight, 0, 0, 0, 0, 29, 0, 0, FallFirstSlot},
        {"falling, 30 frames", FacingRight, 0, 0, 0, 0, 30, 0, 0, FallSecondSlot},
        {"falling while stunned", FacingDown, 0, 0, 5, StunRightBehindSlot, 60, 0, 0, FallFirstSlot},
        {"lost, first pose", FacingDown, 3, 2, 0, 0, 0, 1, 0, LostFirstSlot},
        {"lost, first pose to frame 30", FacingDown, 0, 0, 0, 0, 0, 1, 30, LostFirstSlot},
        {"lost, second pose", FacingDown, 0, 0, 0, 0, 0, 1, 31, LostSecondSlot},
        {"lost while falling", FacingDown, 0, 0, 5, StunRightBehindSlot, 60, 1, 250, LostSecondSlot},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // A fresh state for each case, so that a field the table may not list cannot carry over
        // and choose the pose.
        playState = PlayState{};
        playState.facing = c.facing;
        // Walking uses slots 5 to 8 after the standing one, two frames each: 5 + (walkFrames / 2)
        // % 4, so 7 gives 8 and 8 wraps to 5.
        playState.walkFrames = c.walkFrames;
        // The dig slots change every three counts: 2 / 3 is 0, 3 / 3 is 1 and 8 / 3 is 2.
        playState.digAnim = c.digAnim;
        playState.stunTimer = c.stunTimer;
        playState.stunSprite = c.stunSprite;
        // The two fall poses alternate every six frames, the even sixes showing the first: 24 / 6
        // is 4 and gives the first, 30 / 6 is 5 and gives the second.
        playState.fallFrames = c.fallFrames;
        playState.gameOver = c.gameOver;
        playState.gameOverFrames = c.gameOverFrames;
        EXPECT_EQ(PlayerSpriteSlot(game), c.slot);
    }
}

TEST_F(FieldDrawing, PlayerIsDrawnAboveAndLeftOfItsCell) {
    for (int playerX : {50, 0, 192}) {
        SCOPED_TRACE(playerX);
        playState = PlayState{};
        playState.facing = FacingRight;
        playState.playerX = playerX;
        playState.playerY = 1000;  // the camera keeps the player's height
        Fill(screen_back, Ground);
        DrawPlayer(game);
        const int x = playerX - 6;
        // With playerX 0 the picture starts at -6 and is clipped, so its first visible column, 0,
        // is tested instead.
        EXPECT_EQ(SlotAt(SetPlayer, std::max(x, 0), 90), PoseRightSlot);
        EXPECT_EQ(SlotAt(SetPlayer, x + 35, 125), PoseRightSlot);
        EXPECT_EQ(SlotAt(SetPlayer, x + 36, 90), -1);
        EXPECT_EQ(SlotAt(SetPlayer, x + 10, 89), -1);
        EXPECT_EQ(SlotAt(SetPlayer, x + 10, 126), -1);
        // At the left edge of the screen there is no pixel to the left of the picture to look at.
        if (x > 0) {
            EXPECT_EQ(SlotAt(SetPlayer, x - 1, 90), -1);
        }
    }
}
