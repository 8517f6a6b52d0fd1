#include "render/hud.h"

#include <cstdio>

#include "assets/bitmaps.h"
#include "assets/font.h"
#include "assets/slots.h"
#include "field/play_state.h"
#include "game/air_and_score.h"
#include "platform/comforts.h"
#include "platform/display.h"
#include "render/field_view.h"
#include "sound/effects.h"

namespace {

constexpr int BannerX = 31, BannerY = 70;
constexpr int PanelX = 216;
constexpr int GaugeX = 243, GaugeY = 160;
// The stage line's top on a plate (the plate starts two pixels higher).
constexpr int PlatedTextY = 4;
// The sign hangs at field y 2396, just above the checkpoint rows.
constexpr int CheckpointSignX = 33, CheckpointSignFieldY = 2396;

}  // namespace

int ShownDepth() {
    int depth = Depth();
    return depth < 0 ? 0 : depth;
}

void DrawOverlays() {
    PlayState& p = playState;
    p.hudBlinkCounter = p.hudBlinkCounter < HudBlinkWrap - 1 ? p.hudBlinkCounter + 1 : 0;
    if (p.gameOver == 1 && p.gameOverFrames > 20)
        CBmpsDraw(charaBitmaps, screen_back, GameOverBannerSlot, BannerX, BannerY);
    if (p.goalReached == 1 && p.goalFrames > 20)
        CBmpsDraw(charaBitmaps, screen_back, GoalBannerSlot, BannerX, BannerY);
    if (p.stageMessageOn && p.stageMessageFrames % 40 < 25) {
        // In a window it stands on a plate, clear of the top edge.
        if (platformComforts.platedFigures)
            CffontDrawPlated(font, p.stageMessage, screen_back, 0, PlatedTextY);
        else
            CffontDraw(font, p.stageMessage, screen_back, 0, 0);
    }
    if (p.playerY > 2160)
        CBmpsDraw(charaBitmaps, screen_back, CheckpointSignSlot + p.stage, CheckpointSignX,
                  CheckpointSignFieldY - p.playerY + CameraPlayerY);
    if (p.air <= 24) {
        // Started again every frame the meter stands at 20.
        if (p.air == 20) PlaySoundEffect(lowAirSound);
        if (p.hudBlinkCounter % 12 < 6) CBmpsDraw(charaBitmaps, screen_back, LowAirSlot, 33, 25);
    }
    if (p.airLossNotice == 1) CBmpsDraw(charaBitmaps, screen_back, AirLossSlot, 58, 160);
}

void DrawHudPanel() {
    CBmpsDraw(charaBitmaps, screen_back, PanelSlot, PanelX, 0);
}

void DrawAirGauge() {
    if (playState.air <= 0 || !charaBitmaps || !screen_back) return;
    SDL_Surface* bar = charaBitmaps->surfaces[GaugeSlot];
    if (!bar) return;
    SDL_Rect source = {0, 0, static_cast<Uint16>(playState.air / 2), GaugeHeight};
    BlitKeyedRuns(CBmpsRuns(charaBitmaps, GaugeSlot), bar, &source, screen_back, GaugeX, GaugeY);
}

void DrawHudTexts() {
    char text[32];
    snprintf(text, sizeof text, "%4d m.", ShownDepth());
    CffontDraw(font, text, screen_back, 250, 50);
    snprintf(text, sizeof text, "%6d0", playState.score);
    CffontDraw(font, text, screen_back, 240, 110);
    snprintf(text, sizeof text, "%3d%%", playState.air);
    CffontDraw(font, text, screen_back, 250, 164);
}

void DrawGameScreen() {
    DrawFieldBackground();
    DrawBlocks();
    DrawPlayer();
    DrawOverlays();
    DrawBursts();
    DrawHudPanel();
    DrawAirGauge();
    DrawHudTexts();
}
