// The field laid from the block bank in one pass, against the backdrop's blit
// and the blocks drawn one by one over it: random fields of every kind, state
// and camera height, and whole seeded games frame after frame. Every pixel
// of screen_back must be the same.

#include "field/game_state.h"
#include "field/join_masks.h"
#include "game/game_loop.h"
#include "render/field_view.h"
#include "screens/game_screen.h"

#include "render_fixture.h"
#include "whole_game_watch.h"

#include <cstring>
#include <random>

namespace {

constexpr Uint16 Key = 0xF81F;

// A keyed picture like the art's: colours of its own, the key in the corners
// of every 24x24 tile, and here and there a row with holes or no pixel at all.
SDL_Surface* KeyedTiles(int w, int h, std::mt19937& random) {
    SDL_Surface* s = CreateWorkSurface(w, h);
    for (int y = 0; y < h; ++y) {
        Uint16* row = reinterpret_cast<Uint16*>(static_cast<Uint8*>(s->pixels) + y * s->pitch);
        const int kind = static_cast<int>(random() % 12);  // 0: all key, 1: holes, else plain
        for (int x = 0; x < w; ++x) {
            const int tx = x % 24, ty = y % 24;
            const bool corner =
                (tx + ty < 2) || (23 - tx + ty < 2) || (tx + 23 - ty < 2) || (46 - tx - ty < 2);
            const bool key = kind == 0 || corner || (kind == 1 && random() % 5 == 0);
            row[x] = key ? Key : static_cast<Uint16>(random() % 0xF81F);
        }
    }
    SDL_SetColorKey(s, SDL_SRCCOLORKEY, Key);
    return s;
}

void Replace(CBmps* set, int slot, SDL_Surface* picture) {
    if (set->surfaces[slot]) SDL_FreeSurface(set->surfaces[slot]);
    set->surfaces[slot] = picture;
}

bool SameScreens(const SDL_Surface* a, const SDL_Surface* b) {
    for (int y = 0; y < a->h; ++y)
        if (memcmp(static_cast<const Uint8*>(a->pixels) + y * a->pitch,
                   static_cast<const Uint8*>(b->pixels) + y * b->pitch, a->w * 2) != 0)
            return false;
    return true;
}

class LaidField : public DrawTest {
protected:
    std::mt19937 random{20270102};
    SDL_Surface* drawn = nullptr;

    void SetUp() override {
        DrawTest::SetUp();
        for (int kind = 0; kind <= KindCheckpoint; ++kind)
            Replace(blockBitmaps, FirstJoinSheetSlot + kind,
                    KeyedTiles(JoinSheetSize, JoinSheetSize, random));
        for (int hits = 0; hits < HardBlockStages; ++hits)
            Replace(blockBitmaps, HardBlockSlot + hits, KeyedTiles(24, 24, random));
        Replace(blockBitmaps, AirCapsuleSlot, KeyedTiles(24, 24, random));
        // One vanishing frame larger than a cell, reaching over its neighbours.
        for (int slot = FirstVanishSlot; slot <= LastVanishSlot; ++slot)
            Replace(charaBitmaps, slot, KeyedTiles(slot == FirstVanishSlot + 1 ? 30 : 24, 28, random));
        for (int y = 0; y < FieldBackgroundHeight; ++y) {
            Uint16* row = reinterpret_cast<Uint16*>(static_cast<Uint8*>(fieldBackground->pixels) +
                                                    y * fieldBackground->pitch);
            for (int x = 0; x < FieldBackgroundWidth; ++x) row[x] = static_cast<Uint16>(random());
        }
        CBmpsMakeRuns(blockBitmaps);
        CBmpsMakeRuns(charaBitmaps);
        MakeBlockTileBank();
        drawn = CreateWorkSurface(ScreenWidth, ScreenHeight);
    }
    void TearDown() override {
        SDL_FreeSurface(drawn);
        DropBlockTileBank();
        DrawTest::TearDown();
    }

    // Draws the field as a frame does, then the plain way onto the same
    // start, and compares the two.
    bool DrawnAsThePlainWay() {
        FillWithPattern();
        DrawFieldBackground(game);
        DrawBlocks(game);
        BlitAt(screen_back, drawn, 0, 0);
        FillWithPattern();
        BlitAt(fieldBackground, screen_back, 0, (-(playState.playerY >> 1)) % CellSize);
        DrawBlocksOneByOne(game);
        return SameScreens(screen_back, drawn);
    }
    // The same, laid from the bank wherever the camera allows it.
    void ExpectLaidAsDrawn(const char* what) {
        ASSERT_EQ(BlockTileBankFits(game), playState.playerY >= 0) << what;
        ASSERT_TRUE(DrawnAsThePlainWay()) << what << ", camera at " << playState.playerY;
    }
    // Fields of random kinds and states, the camera anywhere.
    void PlayRandomFields(int rounds) {
        const int kinds[] = {KindColour0,
                             KindColour1,
                             KindColour2,
                             KindColour3,
                             KindCheckpoint,
                             KindHard,
                             KindHard,
                             KindAirCapsule,
                             KindEmpty,
                             KindEmpty,
                             7};
        const int states[] = {StateStill,     StateStill,  StateFalling, StateShaking,
                              StateVanishing, StateLanded, StateVanished};
        for (int round = 0; round < rounds; ++round) {
            for (auto& column : field.cells)
                for (Cell& cell : column) {
                    cell.kind = kinds[random() % std::size(kinds)];
                    // Mostly at rest, as a field mostly is; every state often enough.
                    cell.state = random() % 3 ? StateStill : states[random() % std::size(states)];
                    cell.offsetY = static_cast<int8_t>(random() % 2 ? 0 : random() % 24);
                    cell.shakeTimer = static_cast<int16_t>(static_cast<int>(random() % 84) - 2);
                    cell.vanishTimer = static_cast<int8_t>(random() % 25);
                    cell.hitCount = static_cast<int8_t>(static_cast<int>(random() % 7) - 1);
                    cell.joinMask = static_cast<uint8_t>(random() % 16);
                }
            const int heights[] = {static_cast<int>(random() % 2700), static_cast<int>(random() % 48),
                                   static_cast<int>(random() % 30) - 30,
                                   2520 + static_cast<int>(random() % 200)};
            playState.playerY = heights[round % 4];
            ExpectLaidAsDrawn("random field");
            if (testing::Test::HasFatalFailure()) return;
        }
    }
    void FillWithPattern() {
        for (int y = 0; y < ScreenHeight; ++y) {
            Uint16* row =
                reinterpret_cast<Uint16*>(static_cast<Uint8*>(screen_back->pixels) + y * screen_back->pitch);
            for (int x = 0; x < ScreenWidth; ++x) row[x] = static_cast<Uint16>(x * 131 + y * 7);
        }
        NoteDrawnAll(screen_back);
    }
};

}  // namespace

// A backdrop that repeats every cell's height, as the game's does.
TEST_F(LaidField, RandomFieldsOverARepeatingBackdrop) {
    for (int y = CellSize; y < FieldBackgroundHeight; ++y)
        memcpy(static_cast<Uint8*>(fieldBackground->pixels) + y * fieldBackground->pitch,
               static_cast<Uint8*>(fieldBackground->pixels) + (y % CellSize) * fieldBackground->pitch,
               FieldBackgroundWidth * 2);
    MakeBlockTileBank();
    PlayRandomFields(100);
}

TEST_F(LaidField, RandomFieldsOfEveryKindAndStateAtEveryHeight) {
    PlayRandomFields(400);
}

TEST_F(LaidField, APictureThatNoLongerFitsIsDrawnOneByOne) {
    SDL_SetColorKey(blockBitmaps->surfaces[KindColour1], SDL_SRCCOLORKEY, 0x1234);
    EXPECT_FALSE(BlockTileBankFits(game));
    for (auto& column : field.cells)
        for (Cell& cell : column) cell.kind = KindColour1;
    playState.playerY = 500;
    EXPECT_TRUE(DrawnAsThePlainWay());
    // Banked again, it fits again.
    MakeBlockTileBank();
    EXPECT_TRUE(BlockTileBankFits(game));
}

TEST_F(LaidField, WholeSeededGamesFrameAfterFrame) {
    wholegame::Harness harness;
    for (uint32_t seed : {3u, 19u, 40u}) {
        harness.Start(seed, seed == 19u ? 4 : -1);
        for (int frame = 0; frame < 1200; ++frame) {
            if (!PlayGameFrame(game)) break;
            ExpectLaidAsDrawn("seeded game");
            if (HasFatalFailure()) return;
        }
    }
}

// Frame after frame on one screen, the field laid again only where it changed
// or was drawn over: the player, overlays and sprites drawn over it between
// frames, the camera moving now and then. Each frame's field is what drawing
// it whole over the same picture gives.
TEST_F(LaidField, LaidOnlyWhereItChangedFrameAfterFrame) {
    wholegame::Harness harness;
    SDL_Surface* whole = CreateWorkSurface(ScreenWidth, ScreenHeight);
    for (uint32_t seed : {8u, 23u}) {
        harness.Start(seed, seed == 23u ? 2 : -1);
        FillWithPattern();
        for (int frame = 0; frame < 1500; ++frame) {
            if (!PlayGameFrame(game)) break;
            DrawFieldBackground(game);
            DrawBlocks(game);
            // The plain drawing onto a surface of its own, the notes kept as they were.
            const ScreenBackNotes notes = screenBackNotes;
            SDL_Surface* const back = screen_back;
            screen_back = whole;
            BlitAt(fieldBackground, screen_back, 0, (-(playState.playerY >> 1)) % CellSize);
            DrawBlocksOneByOne(game);
            screen_back = back;
            screenBackNotes = notes;
            for (int y = 0; y < ScreenHeight; ++y)
                ASSERT_EQ(memcmp(static_cast<Uint8*>(screen_back->pixels) + y * screen_back->pitch,
                                 static_cast<Uint8*>(whole->pixels) + y * whole->pitch, 216 * 2),
                          0)
                    << "seed " << seed << " frame " << frame << " row " << y;
            // What a game frame draws after the field, and more.
            DrawPlayer(game);
            StepBursts(game);
            DrawBursts(game);
            if (random() % 7 == 0)
                CBmpsDraw(charaBitmaps, screen_back, FirstVanishSlot + 1,
                          static_cast<int>(random() % 240) - 20, static_cast<int>(random() % 260) - 20);
            if (random() % 11 == 0)
                CffontDraw(font, "STAGE 2", screen_back, 0, static_cast<int>(random() % 8));
            if (random() % 97 == 0) DarkenScreenBack(64);
        }
    }
    SDL_FreeSurface(whole);
}
