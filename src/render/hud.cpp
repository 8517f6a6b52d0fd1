#include "render/hud.h"

#include <algorithm>
#include <cstdio>
#include <cstdlib>
#include <cstring>

#include "assets/bitmaps.h"
#include "assets/font.h"
#include "assets/slots.h"
#include "field/game_state.h"
#include "input/controls.h"
#include "platform/comforts.h"
#include "platform/display.h"
#include "render/field_view.h"
#include "render/prompts.h"

namespace {

constexpr int BannerX = 31, BannerY = 70;
constexpr int PanelX = 216;
constexpr int GaugeX = 243, GaugeY = 160;
// The stage line's top on a plate (the plate starts two pixels higher).
constexpr int PlatedTextY = 4;
// The sign hangs at field y 2396, just above the checkpoint rows.
constexpr int CheckpointSignX = 33, CheckpointSignFieldY = 2396;

}  // namespace

int ShownDepth(const Game& g) {
    int depth = Depth(g);
    return depth < 0 ? 0 : depth;
}

void DrawOverlays(const Game& g) {
    const PlayState& p = g.play;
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
    if (p.air <= 24 && p.hudBlinkCounter % 12 < 6) CBmpsDraw(charaBitmaps, screen_back, LowAirSlot, 33, 25);
    if (p.airLossNotice == 1) CBmpsDraw(charaBitmaps, screen_back, AirLossSlot, 58, 160);
}

void DrawHudPanel() {
    CBmpsDraw(charaBitmaps, screen_back, PanelSlot, PanelX, 0);
}

void DrawAirGauge(const Game& g) {
    if (g.play.air <= 0 || !charaBitmaps || !screen_back) return;
    SDL_Surface* bar = charaBitmaps->surfaces[GaugeSlot];
    if (!bar) return;
    SDL_Rect source = {0, 0, static_cast<Uint16>(g.play.air / 2), GaugeHeight};
    BlitKeyedRuns(CBmpsRuns(charaBitmaps, GaugeSlot), bar, &source, screen_back, GaugeX, GaugeY);
}

namespace {

struct HudTexts {
    int depth, score, air;
    char depthText[16], scoreText[16], airText[16];
};

// The figures now; a text is formatted again only where its figure differs
// from was's (all of them without was).
void FormatHudTexts(const Game& g, HudTexts* t, const HudTexts* was = nullptr) {
    t->depth = ShownDepth(g);
    t->score = g.play.score;
    t->air = g.play.air;
    if (was && was->depth == t->depth)
        memcpy(t->depthText, was->depthText, sizeof t->depthText);
    else
        snprintf(t->depthText, sizeof t->depthText, "%4d m.", t->depth);
    if (was && was->score == t->score)
        memcpy(t->scoreText, was->scoreText, sizeof t->scoreText);
    else
        snprintf(t->scoreText, sizeof t->scoreText, "%6d0", t->score);
    if (was && was->air == t->air)
        memcpy(t->airText, was->airText, sizeof t->airText);
    else
        snprintf(t->airText, sizeof t->airText, "%3d%%", t->air);
}

constexpr int DepthX = 250, DepthY = 50, ScoreX = 240, ScoreY = 110, AirX = 250, AirY = 164;

void DrawTexts(const HudTexts& t) {
    CffontDraw(font, t.depthText, screen_back, DepthX, DepthY);
    CffontDraw(font, t.scoreText, screen_back, ScoreX, ScoreY);
    CffontDraw(font, t.airText, screen_back, AirX, AirY);
}

// The panel as it was last drawn on screen_back. Most frames change none of
// it, or only a figure or the gauge's end, so only that is drawn again:
// that, and whatever has been drawn over the panel since (the notes of
// screen_back say where).
struct PanelShown {
    int valid;
    const SDL_Surface *target, *picture, *bar;
    const void* pixels;
    const Cffont* face;
    uint32_t notesSeen;
    int gauge;  // the gauge's width
    HudTexts texts;
    const char* pauseName;  // the pause hint's control as drawn, or none: the picture's own
};

PanelShown panelShown;

constexpr SDL_Rect PanelArea = {PanelX, 0, ScreenWidth - PanelX, ScreenHeight};

int GaugeShown(const Game& g) {
    SDL_Surface* bar = charaBitmaps ? charaBitmaps->surfaces[GaugeSlot] : nullptr;
    if (g.play.air <= 0 || !bar) return 0;
    return std::min(g.play.air / 2, bar->w);
}

// Whether the panel picture covers its whole area of screen_back, so that
// what it is drawn over can never show.
bool PanelCovers(const SDL_Surface* picture) {
    if (!screen_back || !picture || picture->w < PanelArea.w || picture->h < PanelArea.h) return false;
    if ((picture->flags & (SDL_SRCCOLORKEY | SDL_SRCALPHA)) || picture->format->Amask) return false;
    const SDL_Rect& clip = screen_back->clip_rect;
    return screen_back->w == ScreenWidth && screen_back->h == ScreenHeight && clip.x == 0 && clip.y == 0 &&
           clip.w == ScreenWidth && clip.h == ScreenHeight;
}

void DrawPanelWhole(const Game& g, const HudTexts& t) {
    DrawHudPanel();
    DrawAirGauge(g);
    DrawTexts(t);
    DrawHudPauseHint();
}

// The panel drawn again within part of its area only.
void DrawPanelWithin(const Game& g, SDL_Rect part, const HudTexts& t) {
    const int left = std::max<int>(part.x, PanelArea.x), top = std::max<int>(part.y, PanelArea.y);
    const int right = std::min<int>(part.x + part.w, PanelArea.x + PanelArea.w);
    const int bottom = std::min<int>(part.y + part.h, PanelArea.y + PanelArea.h);
    if (left >= right || top >= bottom) return;
    SDL_Rect within = {static_cast<Sint16>(left), static_cast<Sint16>(top), static_cast<Uint16>(right - left),
                       static_cast<Uint16>(bottom - top)};
    SDL_SetClipRect(screen_back, &within);
    DrawPanelWhole(g, t);
    SDL_SetClipRect(screen_back, nullptr);
}

// Where a figure stood or stands: its cells, one more for a glyph wider than its advance.
SDL_Rect TextArea(int x, int y, const char* was, const char* now) {
    const int cells = static_cast<int>(std::max(strlen(was), strlen(now))) + 1;
    const int w = font ? font->glyphWidth : 8, h = font ? font->glyphHeight : 8;
    return {ClampPosition(x), ClampPosition(y), static_cast<Uint16>(cells * w), static_cast<Uint16>(2 * h)};
}

void DrawPanel(const Game& g) {
    PanelShown& s = panelShown;
    HudTexts t;
    FormatHudTexts(g, &t, s.valid ? &s.texts : nullptr);
    SDL_Surface* picture = charaBitmaps ? charaBitmaps->surfaces[PanelSlot] : nullptr;
    SDL_Surface* bar = charaBitmaps ? charaBitmaps->surfaces[GaugeSlot] : nullptr;
    const int gauge = GaugeShown(g);
    if (!PanelCovers(picture)) {
        s.valid = 0;
        DrawPanelWhole(g, t);
        return;
    }
    // A hint that now names another control is drawn again with the panel.
    const char* pauseName = PromptsAsDrawn() ? nullptr : ControlName(ControlPause);
    const bool same = s.valid && s.target == screen_back && s.picture == picture &&
                      s.pixels == picture->pixels && s.bar == bar && s.face == font &&
                      s.pauseName == pauseName;
    SDL_Rect drawnOver[ScreenBackNoteLength];
    const int over = same ? NotesSince(s.notesSeen, PanelArea, drawnOver) : -1;
    if (over < 0) {
        DrawPanelWhole(g, t);
    } else {
        for (int i = 0; i < over; ++i) DrawPanelWithin(g, drawnOver[i], t);
        if (gauge != s.gauge)
            DrawPanelWithin(
                g,
                {static_cast<Sint16>(GaugeX + std::min(gauge, s.gauge)), GaugeY,
                 static_cast<Uint16>(std::abs(gauge - s.gauge)), static_cast<Uint16>(bar ? bar->h : 0)},
                t);
        if (t.depth != s.texts.depth)
            DrawPanelWithin(g, TextArea(DepthX, DepthY, s.texts.depthText, t.depthText), t);
        if (t.score != s.texts.score)
            DrawPanelWithin(g, TextArea(ScoreX, ScoreY, s.texts.scoreText, t.scoreText), t);
        if (t.air != s.texts.air) DrawPanelWithin(g, TextArea(AirX, AirY, s.texts.airText, t.airText), t);
    }
    s = {1, screen_back, picture, bar, picture->pixels, font, screenBackNotes.count, gauge, t, pauseName};
}

}  // namespace

void DrawHudTexts(const Game& g) {
    HudTexts t;
    FormatHudTexts(g, &t);
    DrawTexts(t);
}

void ForgetShownPanel() {
    panelShown.valid = 0;
}

void DrawGameScreen(const Game& g) {
    DrawFieldBackground(g);
    DrawBlocks(g);
    DrawPlayer(g);
    DrawOverlays(g);
    DrawBursts(g);
    DrawPanel(g);
}
