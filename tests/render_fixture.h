#pragma once
// Drawing tests on the dummy display: the work surfaces, bitmap sets filled
// with small solid pictures whose colour names their set and slot, the font
// fixture, and readers that tell which picture or glyph landed where.

#include "assets/bitmaps.h"
#include "assets/font.h"
#include "assets/slots.h"
#include "field/field.h"
#include "field/game_state.h"
#include "field/play_state.h"
#include "field/start_area.h"
#include "platform/display.h"
#include "settings/settings.h"

#include "field_fixture.h"
#include "platform_test_helpers.h"

#include <string>

enum TestSet { SetBlock = 0, SetChara = 1, SetPlayer = 2, SetPause = 3 };

// Every pixel of a slot's picture: exact in 565, never magenta, never a glyph
// colour (blue 0), a pattern colour (blue 64) or a backdrop row (blue 16).
inline Rgb SlotColour(int set, int slot) {
    return {(slot % 32) * 8, (slot / 32) * 4 + set * 64, 200};
}

// Tile (column, row) of the join sheet of a kind.
inline Rgb TileColour(int kind, int tileColumn, int tileRow) {
    return {(tileColumn + 4 * tileRow) * 8, kind * 4, 120};
}

// Row y of the field backdrop, so that a test can tell how far it scrolled.
inline Rgb BackdropColour(int y) {
    return {(y % 32) * 8, (y / 32) * 4, 16};
}

// What a drawing test paints the screen with before it draws.
constexpr Rgb Ground = {0, 0, 0};

inline SDL_Surface* SolidSurface(int w, int h, Rgb c) {
    SDL_Surface* s = SDL_CreateRGBSurface(SDL_SWSURFACE, w, h, 16, 0xF800, 0x07E0, 0x001F, 0);
    Fill(s, c);
    return s;
}

class DrawTest : public VideoTest {
protected:
    TempDir dir;

    void SetUp() override {
        VideoTest::SetUp();
        ResetSettings();
        screen_back = CreateWorkSurface(ScreenWidth, ScreenHeight);
        screen_saved = CreateWorkSurface(ScreenWidth, ScreenHeight);
        screen_black = CreateWorkSurface(ScreenWidth, ScreenHeight);
        Fill(screen_black, {0, 0, 0});
        fieldBackground = CreateWorkSurface(FieldBackgroundWidth, FieldBackgroundHeight);
        for (int y = 0; y < FieldBackgroundHeight; ++y) {
            SDL_Rect line = {0, static_cast<Sint16>(y), FieldBackgroundWidth, 1};
            Rgb c = BackdropColour(y);
            SDL_FillRect(fieldBackground, &line, SDL_MapRGB(fieldBackground->format, c.r, c.g, c.b));
        }
        Fill(screen_back, Ground);

        blockBitmaps = CBmpsInit(256);
        charaBitmaps = CBmpsInit(256);
        playerBitmaps = CBmpsInit(256);
        pauseBitmaps = CBmpsInit(1);
        for (int kind = 0; kind <= KindCheckpoint; ++kind) {
            SDL_Surface* sheet = SolidSurface(JoinSheetSize, JoinSheetSize, Ground);
            for (int tr = 0; tr < 4; ++tr)
                for (int tc = 0; tc < 4; ++tc) {
                    SDL_Rect tile = {static_cast<Sint16>(24 * tc), static_cast<Sint16>(24 * tr), 24, 24};
                    Rgb c = TileColour(kind, tc, tr);
                    SDL_FillRect(sheet, &tile, SDL_MapRGB(sheet->format, c.r, c.g, c.b));
                }
            blockBitmaps->surfaces[FirstJoinSheetSlot + kind] = sheet;
        }
        // Pictures of the sizes the drawing depends on; the others small.
        for (int hits = 0; hits < HardBlockStages; ++hits)
            Put(SetBlock, HardBlockSlot + hits, BlockPictureSize, BlockPictureSize);
        Put(SetBlock, AirCapsuleSlot, BlockPictureSize, BlockPictureSize);
        for (int slot = FirstVanishSlot; slot <= LastVanishSlot; ++slot)
            Put(SetChara, slot, BlockPictureSize, BlockPictureSize);
        Put(SetChara, TitlePictureSlot, 40, 20);
        Put(SetChara, TitleTileSlot, TitleTileSize, TitleTileSize);
        for (int choice = 0; choice < ChoiceCount; ++choice) Put(SetChara, FirstChoiceSlot + choice, 30, 12);
        Put(SetChara, GameOverBannerSlot, 120, 20);
        Put(SetChara, GoalBannerSlot, 120, 20);
        Put(SetChara, PanelSlot, PanelWidth, PanelHeight);
        // The gauge: each column its own colour.
        charaBitmaps->surfaces[GaugeSlot] = MakePatternSurface(GaugeWidth, GaugeHeight);
        Put(SetChara, AirLossSlot, 40, 10);
        Put(SetChara, LowAirSlot, 40, 10);
        for (int stage = 0; stage < CheckpointSignCount; ++stage)
            Put(SetChara, CheckpointSignSlot + stage, 30, 10);
        // Every slot from the first facing's stance to the last one's walk, used or not.
        for (int slot = PoseDownSlot; slot < PoseLeftSlot + PoseWalkOffset + PoseWalkFrames; ++slot)
            Put(SetPlayer, slot, PoseSize, PoseSize);
        for (int slot : {LostFirstSlot, LostSecondSlot, FallFirstSlot, FallSecondSlot})
            Put(SetPlayer, slot, PoseSize, PoseSize);
        Put(SetPause, PausePictureSlot, 150, 40);

        SaveFontBmp(dir.File("engrave8.bmp"), 24, 256);
        testing::internal::CaptureStdout();
        font = CffontInit(dir.File("engrave8.bmp").c_str(), 8, 8, 255, 0, 255);
        testing::internal::GetCapturedStdout();
        ASSERT_NE(font, nullptr);

        playState = PlayState{};
        ClearField();
        ClearBursts(game);
    }

    void TearDown() override {
        for (CBmps** set : {&blockBitmaps, &charaBitmaps, &playerBitmaps, &pauseBitmaps}) {
            CBmpsFree(*set);
            *set = nullptr;
        }
        CffontFree(font);
        font = nullptr;
        for (SDL_Surface** s : {&screen_back, &screen_saved, &screen_black, &fieldBackground}) {
            if (*s) SDL_FreeSurface(*s);
            *s = nullptr;
        }
        VideoTest::TearDown();
    }

    static CBmps* SetOf(int set) {
        switch (set) {
        case SetBlock: return blockBitmaps;
        case SetChara: return charaBitmaps;
        case SetPlayer: return playerBitmaps;
        default: return pauseBitmaps;
        }
    }

    static void Put(int set, int slot, int w, int h) {
        SetOf(set)->surfaces[slot] = SolidSurface(w, h, SlotColour(set, slot));
    }

    static Rgb At(int x, int y) { return PixelAt(screen_back, x, y); }

    // The slot of the given set whose picture covers (x, y) of screen_back, -1 if none.
    static int SlotAt(int set, int x, int y) {
        if (x < 0 || y < 0 || x >= ScreenWidth || y >= ScreenHeight) return -1;
        Rgb c = At(x, y);
        if (c.b != 200 || c.g / 64 != set) return -1;
        return (c.g % 64) / 4 * 32 + c.r / 8;
    }

    // The text drawn from (x, y) onwards, length characters; a blank where no glyph is.
    static std::string TextAt(int x, int y, int length) {
        std::string text;
        for (int i = 0; i < length; ++i) {
            Rgb c = At(x + 8 * i, y);
            char shown = ' ';
            for (int code = 33; code < 128; ++code)
                if (c == GlyphColour(code)) shown = static_cast<char>(code);
            text += shown;
        }
        return text;
    }
};
