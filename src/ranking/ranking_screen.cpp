/*
 * Shows the score and time rankings as two pages side by side, slid by a single offset x that runs
 * from 0 to -ScreenWidth. Each frame reads the input once, lets the replay choice act on it, picks
 * the page, moves x one step towards it and draws both pages. The row texts are made once on
 * entry, so later changes to the tables do not show until the screen is opened again.
 */
#include "ranking/ranking_screen.h"

#include <cstdio>

#include "assets/bitmaps.h"
#include "assets/font.h"
#include "game/game_loop.h"
#include "game/replay_watch.h"
#include "input/input.h"
#include "platform/display.h"
#include "ranking/ranking.h"
#include "render/title.h"
#include "shell/pacing.h"
#include "shell/settings.h"
#include "sound/music.h"

namespace {

constexpr int ScorePageSlot = 51;
constexpr int TimePageSlot = 54;
constexpr int TextX = 65, HeaderY = 60, FirstLineY = 75, LineSpacing = 12;
// ScreenWidth has to be a multiple of this, or the slide would stop past -ScreenWidth and leave
// the time page off its place.
constexpr int SlideStep = 10;

}  // namespace

void FormatRankingLines(RankingLines& lines) {
    for (int i = 0; i < RankingRows; ++i) {
        snprintf(lines.score[i], RankingLineSize, " %3s %4d  %6d0", scoreRanking.names[i], scoreRanking.depths[i],
                 scoreRanking.scores[i]);
        // Hundredths of a second: the default 100000 reads 16'40'00. Two digits are only a
        // minimum, so NoGoalTime reads 166'40'00.
        int t = timeRanking.times[i];
        snprintf(lines.time[i], RankingLineSize, " %3s %6d0 %02d'%02d'%02d", timeRanking.names[i],
                 timeRanking.scores[i], t / 6000, (t / 100) % 60, t % 100);
    }
}

// Called once a frame; x stays put at either end, and a change of pageFlag halfway turns the slide
// round from where it is.
int SlideRankingPage(int x, int pageFlag) {
    if (pageFlag && x > -ScreenWidth) return x - SlideStep;
    if (!pageFlag && x < 0) return x + SlideStep;
    return x;
}

int RunRankingScreen() {
    RankingLines lines;
    FormatRankingLines(lines);
    ResetGameClock(gameClock, settings.defaultFps);
    LoadMusic(hiscoreModule);
    ResetFramePacer();
    StartMusic();
    int x = 0, pageFlag = 0;
    RankingReplayChoice choice = {};
    ChooseRankingReplay(choice, nullptr, 0);
    for (;;) {
        PollEvents();
        if (quitRequested) return 1;
        ScrollTitleBackground();
        CInputUpdate(inputState, 0);
        const CInput in = inputState ? *inputState : CInput{};
        if (in.buttonB) {
            SDL_Delay(100);
            return 1;
        }
        // A quit may have been requested during this call, so that is checked first; otherwise the
        // choice is prepared again as on entry, but for the current page.
        if (ChooseRankingReplay(choice, &in, pageFlag)) {
            if (quitRequested) return 1;
            ChooseRankingReplay(choice, nullptr, pageFlag);
        }
        if (in.right && pageFlag == 0) pageFlag = 1;
        // Tested after right, so left wins when both are held.
        if (in.left && pageFlag > 0) pageFlag = 0;
        HandleVolumeButtons();
        DrawTitleBackground();
        x = SlideRankingPage(x, pageFlag);
        CBmpsDraw(charaBitmaps, screen_back, ScorePageSlot, x, 0);
        CffontDraw(font, "NAME DEPTH   SCORE", screen_back, x + TextX, HeaderY);
        CBmpsDraw(charaBitmaps, screen_back, TimePageSlot, x + ScreenWidth, 0);
        CffontDraw(font, "NAME   SCORE   TIME", screen_back, x + ScreenWidth + TextX, HeaderY);
        for (int i = 0; i < RankingRows; ++i) {
            CffontDraw(font, lines.score[i], screen_back, x + TextX, FirstLineY + LineSpacing * i);
            CffontDraw(font, lines.time[i], screen_back, x + ScreenWidth + TextX, FirstLineY + LineSpacing * i);
        }
        DrawRankingReplayMarks(choice, x + TextX, FirstLineY, LineSpacing);
        PresentFrame();
        AdvanceGameClock(gameClock);
    }
}
