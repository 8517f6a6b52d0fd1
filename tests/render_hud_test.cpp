// The panel and the overlays on the dummy display: the figures at their
// places, the gauge, the checkpoint sign, banners and messages, the low-air
// blink with its sound, and the order of a whole game frame.

#include "render/hud.h"

#include "game/air_and_score.h"
#include "input/controls.h"
#include "render/field_view.h"
#include "render/prompts.h"
#include "settings/settings.h"
#include "sound/effects.h"

#include "platform_test_helpers.h"
#include "render_fixture.h"
#include "sound_spy.h"

#include <algorithm>
#include <cstring>
#include <random>

namespace {

class HudDrawing : public DrawTest {
protected:
    SoundSpy spy;
    void SetUp() override {
        DrawTest::SetUp();
        playState.air = 100;
    }
    // The panel and its figures, as a frame draws them.
    static void DrawPanel() {
        Fill(screen_back, Ground);
        DrawHudPanel();
        DrawAirGauge(game);
        DrawHudTexts(game);
    }
};

}  // namespace

TEST_F(HudDrawing, FiguresAtTheirPlaces) {
    // The depth is stage * 100 + (playerY - 96) / 24, never below zero: stage 9 at 2376 gives 900
    // + 95 = 995, and stage 10 at -48 gives 1000 - 6 = 994. The score is shown with an extra 0
    // behind it, so 1234 reads 12340 and zero reads 00.
    struct Case {
        int stage, playerY, score, air;
        const char *depth, *scoreText, *airText;
    } cases[] = {
        {0, -48, 1234, 100, "   0 m.", "  12340", "100%"},
        {0, 96, 0, 20, "   0 m.", "     00", " 20%"},
        {0, 119, 7, 0, "   0 m.", "     70", "  0%"},
        {0, 120, 999999, 5, "   1 m.", "9999990", "  5%"},
        {3, 96, 40, 99, " 300 m.", "    400", " 99%"},
        {9, 2376, 123456, 64, " 995 m.", "1234560", " 64%"},
        {10, -48, 5, 100, " 994 m.", "     50", "100%"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.depth);
        playState.stage = c.stage;
        playState.playerY = c.playerY;
        playState.score = c.score;
        playState.air = c.air;
        DrawPanel();
        EXPECT_EQ(TextAt(250, 50, 7), c.depth);
        EXPECT_EQ(TextAt(240, 110, 7), c.scoreText);
        // This figure overlaps the gauge, whose pattern colours match no glyph, so a leading blank
        // still reads as a space.
        EXPECT_EQ(TextAt(250, 164, 4), c.airText);
        // Blanks leave the panel showing.
        EXPECT_EQ(SlotAt(SetChara, 250, 50), PanelSlot);
        EXPECT_EQ(SlotAt(SetChara, 240 + 8 * 7, 110), PanelSlot);
    }
}

TEST_F(HudDrawing, GaugeShowsHalfTheAirInPixels) {
    struct {
        int air, width;
    } cases[] = {{100, 50}, {99, 49}, {37, 18}, {2, 1}, {1, 0}, {0, 0}};
    for (auto c : cases) {
        SCOPED_TRACE(c.air);
        playState.air = c.air;
        Fill(screen_back, Ground);
        DrawHudPanel();
        DrawAirGauge(game);
        for (int i = 0; i < c.width; ++i) {
            ASSERT_EQ(At(243 + i, 160), PatternColour(i, 0)) << i;
            ASSERT_EQ(At(243 + i, 175), PatternColour(i, 15)) << i;
        }
        EXPECT_EQ(SlotAt(SetChara, 243 + c.width, 160), PanelSlot);
        EXPECT_EQ(SlotAt(SetChara, 243, 159), PanelSlot);
        EXPECT_EQ(SlotAt(SetChara, 243, 176), PanelSlot);
        EXPECT_EQ(SlotAt(SetChara, 242, 165), PanelSlot);
    }
}

TEST_F(HudDrawing, CheckpointSignHangsAboveTheCheckpointRows) {
    struct {
        int stage, playerY, y;
    } cases[] = {
        {0, 2396, 96},
        {3, 2300, 192},
        {9, 2480, 12},
        {5, 2392, 100},
    };
    for (auto c : cases) {
        SCOPED_TRACE(c.stage);
        playState.stage = c.stage;
        playState.playerY = c.playerY;
        Fill(screen_back, Ground);
        DrawOverlays(game);
        EXPECT_EQ(SlotAt(SetChara, 33, c.y), CheckpointSignSlot + c.stage);
        EXPECT_EQ(SlotAt(SetChara, 62, c.y + 9), CheckpointSignSlot + c.stage);
        EXPECT_EQ(SlotAt(SetChara, 32, c.y), -1);
        EXPECT_EQ(SlotAt(SetChara, 33, c.y - 1), -1);
    }
}

TEST_F(HudDrawing, BannersFromTheTwentyFirstFrame) {
    struct Case {
        int gameOver, gameOverFrames, goalReached, goalFrames, slot;
    } cases[] = {
        {1, 0, 0, 0, -1},
        {1, 20, 0, 0, -1},
        {1, 21, 0, 0, GameOverBannerSlot},
        {1, 250, 0, 0, GameOverBannerSlot},
        {0, 0, 1, 20, -1},
        {0, 0, 1, 21, GoalBannerSlot},
        {0, 0, 1, 300, GoalBannerSlot},
        {1, 30, 1, 5, GameOverBannerSlot},
        {1, 5, 1, 30, GoalBannerSlot},
        {1, 30, 1, 30, GoalBannerSlot},  // the goal banner lies on top
        {0, 100, 0, 100, -1},
    };
    for (auto c : cases) {
        SCOPED_TRACE(testing::Message()
                     << c.gameOver << c.goalReached << " " << c.gameOverFrames << " " << c.goalFrames);
        playState.gameOver = c.gameOver;
        playState.gameOverFrames = c.gameOverFrames;
        playState.goalReached = c.goalReached;
        playState.goalFrames = c.goalFrames;
        Fill(screen_back, Ground);
        DrawOverlays(game);
        EXPECT_EQ(SlotAt(SetChara, 31, 70), c.slot);
        EXPECT_EQ(SlotAt(SetChara, 150, 89), c.slot);
        EXPECT_EQ(SlotAt(SetChara, 30, 70), -1);
    }
}

TEST_F(HudDrawing, StageMessageBlinksTwentyFiveFramesInForty) {
    strcpy(playState.stageMessage, " 100m Passing 01'05'33");
    playState.stageMessageOn = 1;
    // In a window the line stands on a plate four pixels down, its tops whole.
    const int y = DesktopBuild ? 4 : 0;
    for (int frames : {0, 1, 24, 25, 39, 40, 64, 65, 279, 280, 300}) {
        SCOPED_TRACE(frames);
        playState.stageMessageFrames = frames;
        Fill(screen_back, Ground);
        DrawOverlays(game);
        const bool shown = frames % 40 < 25;
        EXPECT_EQ(TextAt(0, y, 22), shown ? " 100m Passing 01'05'33" : std::string(22, ' '));
        // The plate runs from the first glyph's ink (the leading blank left out) to the last.
        if (DesktopBuild) {
            EXPECT_EQ(At(6, y - 2) != Ground, shown);
            EXPECT_EQ(At(22 * 8, y + 9) != Ground, shown);
            EXPECT_EQ(At(5, y - 2), Ground);
            EXPECT_EQ(At(22 * 8 + 1, y + 9), Ground);
        }
    }
    playState.stageMessageOn = 0;
    playState.stageMessageFrames = 0;
    Fill(screen_back, Ground);
    DrawOverlays(game);
    EXPECT_EQ(TextAt(0, y, 22), std::string(22, ' '));
}

TEST_F(HudDrawing, LowAirBlinksAndSoundsOnlyAtTwenty) {
    struct {
        int air, warned, sounds;
    } cases[] = {
        {25, 0, 0}, {24, 12, 0}, {21, 12, 0}, {20, 12, 24}, {19, 12, 0}, {1, 12, 0}, {0, 12, 0},
    };
    for (auto c : cases) {
        SCOPED_TRACE(c.air);
        spy.Clear();
        playState.air = c.air;
        playState.hudBlinkCounter = 0;
        std::string blink;
        for (int frame = 0; frame < 24; ++frame) {
            Fill(screen_back, Ground);
            StepLowAirWarning(game);
            StepBursts(game);
            DrawOverlays(game);
            blink += SlotAt(SetChara, 33, 25) == LowAirSlot ? '#' : '.';
        }
        EXPECT_EQ(spy.Plays(lowAirSound), c.sounds);
        EXPECT_EQ(spy.Total(), c.sounds);
        EXPECT_EQ(static_cast<int>(std::count(blink.begin(), blink.end(), '#')), c.warned);
        // The counter went 1..24: shown while it stands at 0..5 modulo 12.
        if (c.warned) {
            EXPECT_EQ(blink, "#####......######......#");
        }
    }
    EXPECT_EQ(playState.hudBlinkCounter, 24);
}

// Drawing a game frame only reads the game: at 20% air with every banner and
// notice up, the play state stays as it was and no effect sounds.
TEST_F(HudDrawing, DrawingLeavesTheGameAsItWas) {
    playState.air = 20;
    playState.gameOver = 1;
    playState.gameOverFrames = 30;
    playState.airLossNotice = 1;
    playState.stageMessageOn = 1;
    strcpy(playState.stageMessage, " 100m Passing 01'05'33");
    playState.hudBlinkCounter = 7;
    const PlayState before = playState;
    spy.Clear();
    for (int frame = 0; frame < 3; ++frame) DrawGameScreen(game);
    EXPECT_EQ(memcmp(&playState, &before, sizeof before), 0);
    EXPECT_EQ(spy.Total(), 0);
}

TEST_F(HudDrawing, AirLossNoticeWhileSet) {
    for (int notice : {0, 1}) {
        playState.airLossNotice = notice;
        playState.airLossNoticeFrames = 40;
        Fill(screen_back, Ground);
        DrawOverlays(game);
        EXPECT_EQ(SlotAt(SetChara, 58, 160), notice ? AirLossSlot : -1);
        EXPECT_EQ(SlotAt(SetChara, 97, 169), notice ? AirLossSlot : -1);
        EXPECT_EQ(SlotAt(SetChara, 57, 160), -1);
    }
}

TEST_F(HudDrawing, GameFrameLaysLaterItemsOverEarlierOnes) {
    // A block behind the player, a burst over the game-over banner, the panel
    // over everything right of the field.
    playState.playerX = 96;
    playState.playerY = 96;
    playState.facing = FacingDown;
    CellAt(4, 4).kind = KindHard;
    CellAt(8, 4).kind = KindHard;
    playState.gameOver = 1;
    playState.gameOverFrames = 25;
    AddBurst(game, 2, 3, 15);  // at screen (48, 72), inside the banner
    StepBursts(game);
    DrawGameScreen(game);
    EXPECT_EQ(SlotAt(SetPlayer, 96, 96), LostFirstSlot);       // over the block
    EXPECT_EQ(SlotAt(SetBlock, 200, 100), HardBlockSlot);      // column 8 is not covered
    EXPECT_EQ(SlotAt(SetChara, 48, 72), FirstVanishSlot + 1);  // the burst over the banner
    EXPECT_EQ(SlotAt(SetChara, 31, 70), GameOverBannerSlot);
    EXPECT_EQ(SlotAt(SetChara, 216, 0), PanelSlot);
    EXPECT_EQ(TextAt(250, 164, 4), "100%");
    EXPECT_EQ(At(5, 5), BackdropColour(5));
}

namespace {

bool SameSurfaces(const SDL_Surface* a, const SDL_Surface* b) {
    for (int y = 0; y < a->h; ++y)
        if (memcmp(static_cast<const Uint8*>(a->pixels) + y * a->pitch,
                   static_cast<const Uint8*>(b->pixels) + y * b->pitch, a->w * 2) != 0)
            return false;
    return true;
}

}  // namespace

// The pause hint is the picture's own while the keyboard with its shipped
// keys is in use; on the pad, or with the pause key moved, it is written
// over the picture's.
TEST_F(HudDrawing, ThePauseHintNamesTheDeviceInUse) {
    if (!DesktopBuild) GTEST_SKIP() << "the handheld's hint is its picture's";
    SDL_Surface* picture = CreateWorkSurface(ScreenWidth, ScreenHeight);
    DrawPanel();
    DrawHudPauseHint();
    BlitAt(screen_back, picture, 0, 0);
    DrawPanel();
    ASSERT_TRUE(SameSurfaces(screen_back, picture)) << "nothing drawn over the picture";
    NoteInputDevice(DevicePad);
    DrawPanel();
    DrawHudPauseHint();
    EXPECT_EQ(TextAt(224, 228, 11), "START:PAUSE");
    NoteInputDevice(DeviceKeyboard);
    settings.keyControls[ControlPause] = ControlNameIndex(ControlKeyNames, ControlKeyNameCount, "K");
    ApplyControls();
    DrawPanel();
    DrawHudPauseHint();
    EXPECT_EQ(TextAt(224, 228, 7), "K:PAUSE");
    SDL_FreeSurface(picture);
}

// The panel is drawn again only where a figure or the gauge changed, or where
// something was drawn over it since: frame after frame, with the figures
// changing and things drawn over the panel between frames (the volume
// figure, sprites, a dimmed screen), each game frame is what drawing the
// whole panel gives.
TEST_F(HudDrawing, PanelDrawnWhereItChangedIsThePanelDrawnWhole) {
    // A patterned panel, so that any part left from before shows.
    SDL_FreeSurface(charaBitmaps->surfaces[PanelSlot]);
    charaBitmaps->surfaces[PanelSlot] = MakePatternSurface(PanelWidth, PanelHeight);
    SDL_Surface* before = CreateWorkSurface(ScreenWidth, ScreenHeight);
    SDL_Surface* drawn = CreateWorkSurface(ScreenWidth, ScreenHeight);
    std::mt19937 random(5);
    playState.playerY = 300;
    for (int frame = 0; frame < 600; ++frame) {
        SCOPED_TRACE(testing::Message() << "frame " << frame);
        switch (random() % 8) {
        case 0: playState.air = static_cast<int>(random() % 130) - 10; break;
        case 1: playState.air -= 1; break;
        case 2: playState.score += static_cast<int>(random() % 3000); break;
        case 3: playState.playerY += static_cast<int>(random() % 200) - 50; break;
        case 4: playState.stage = static_cast<int>(random() % 11); break;
        // The pause hint named on another device, and back.
        case 5: NoteInputDevice(LastInputDevice() == DeviceKeyboard ? DevicePad : DeviceKeyboard); break;
        default: break;
        }
        StepLowAirWarning(game);
        StepBursts(game);
        DrawGameScreen(game);
        // Against the whole panel drawn over the same frame.
        BlitAt(screen_back, drawn, 0, 0);
        memcpy(screen_back->pixels, before->pixels, static_cast<size_t>(before->pitch) * before->h);
        NoteDrawnAll(screen_back);
        ForgetShownPanel();
        DrawGameScreen(game);
        ASSERT_TRUE(SameSurfaces(screen_back, drawn));
        // Then something over the panel, as PresentFrame and the screens draw.
        switch (random() % 6) {
        case 0: CffontDraw(font, "075%", screen_back, 284, static_cast<int>(random() % 8)); break;
        case 1:
            CBmpsDraw(charaBitmaps, screen_back, AirLossSlot, static_cast<int>(random() % 330) - 10,
                      static_cast<int>(random() % 250) - 10);
            break;
        case 2: DarkenScreenBack(64); break;
        default: break;
        }
        BlitAt(screen_back, before, 0, 0);
    }
    SDL_FreeSurface(before);
    SDL_FreeSurface(drawn);
}
