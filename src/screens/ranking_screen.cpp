#include "screens/ranking_screen.h"

#include <cstdio>

#include "assets/bitmaps.h"
#include "assets/font.h"
#include "assets/slots.h"
#include "frame/pacing.h"
#include "input/events.h"
#include "input/input.h"
#include "platform/comforts.h"
#include "platform/display.h"
#include "ranking/ranking.h"
#include "render/backdrop.h"
#include "render/prompts.h"
#include "screens/replay_watch.h"
#include "screens/screen.h"
#include "screens/statistics_page.h"
#include "settings/settings.h"
#include "sound/music.h"

namespace {

constexpr int TextX = 65, HeaderY = 60, FirstLineY = 75, LineSpacing = 12;
constexpr int SlideStep = 10;
constexpr int GlyphWidth = 8, GlyphHeight = 8;

// A warm bar behind the row just entered, a pixel and more around its text.
void DrawRowMark(int x, int y, const char* line) {
    if (!screen_back) return;
    int width = 0;
    while (line[width]) ++width;
    SDL_Rect bar = {ClampPosition(x - 3), ClampPosition(y - 2), static_cast<Uint16>(GlyphWidth * width + 5),
                    static_cast<Uint16>(GlyphHeight + 3)};
    FillRectNoted(screen_back, &bar, SDL_MapRGB(screen_back->format, 150, 62, 20));
    SDL_Rect rim = {ClampPosition(x - 3), ClampPosition(y - 2), 3, static_cast<Uint16>(GlyphHeight + 3)};
    FillRectNoted(screen_back, &rim, SDL_MapRGB(screen_back->format, 255, 200, 60));
}

// Whether a page whose left edge is at left lies at least partly on the screen.
bool PageShown(int left) {
    return left > -ScreenWidth && left < ScreenWidth;
}

bool Marked(int row) {
    return row >= 0 && row < RankingRows;
}

}  // namespace

int markedScoreRow = -1;
int markedTimeRow = -1;

void MarkNewRankingRows(int scoreRow, int timeRow) {
    // A row outside the table becomes -1, so a result that reached one table also clears the older
    // mark in the other.
    markedScoreRow = Marked(scoreRow) ? scoreRow : -1;
    markedTimeRow = Marked(timeRow) ? timeRow : -1;
}

int LeavesRankingScreen(const CInput& in) {
    if (in.buttonB) return 1;
    return platformComforts.moreWaysBack && (in.buttonA || in.buttonStart);
}

void FormatRankingLines(RankingLines& lines) {
    for (int i = 0; i < RankingRows; ++i) {
        // The 0 after %6d is literal: a stored score of 1234 is shown as 12340.
        snprintf(lines.score[i], RankingLineSize, " %3s %4d  %6d0", scoreRanking.names[i],
                 scoreRanking.depths[i], scoreRanking.scores[i]);
        int t = timeRanking.times[i];
        // Times count hundredths of a second, so 12345 gives 2 minutes, 123 % 60 = 3 seconds and
        // 45 hundredths: 02'03'45.
        snprintf(lines.time[i], RankingLineSize, " %3s %6d0 %02d'%02d'%02d", timeRanking.names[i],
                 timeRanking.scores[i], t / 6000, (t / 100) % 60, t % 100);
    }
}

int SlideRankingPage(int x, int pageFlag) {
    const int target = -ScreenWidth * pageFlag;
    if (x > target) return x - SlideStep;
    if (x < target) return x + SlideStep;
    return x;
}

namespace {

// The screen's state from its opening to its leaving.
struct RankingScreenState {
    RankingLines lines;
    int x;         // the pages' slide offset
    int pageFlag;  // 0 the score page, 1 the time page
    RankingReplayChoice choice;
    StatisticsPage statisticsPage;
    int rightHeld;  // right was held at the last frame
};
RankingScreenState shown;

// The statistics are the page right of the time page.
constexpr int StatisticsPageFlag = 2;

int StepRankingScreen() {
    RankingScreenState& s = shown;
    ScrollTitleBackground();
    CInputUpdate(inputState, 0);
    const CInput in = inputState ? *inputState : CInput{};
    if (LeavesRankingScreen(in)) {
        PacerWait(100000);
        return 0;
    }
    if (s.pageFlag < StatisticsPageFlag && ChooseRankingReplay(s.choice, &in, s.pageFlag)) {
        if (quitRequested) return 0;
        ChooseRankingReplay(s.choice, nullptr, s.pageFlag);
    }
    // Right goes on page by page, left back; both at once go back.
    const int before = s.pageFlag;
    // A held right stops at the time page: the statistics need a new press.
    if (in.right && (before == 0 || (before == 1 && s.x == -ScreenWidth && !s.rightHeld)))
        s.pageFlag = before + 1;
    s.rightHeld = in.right;
    if (in.left && s.pageFlag > 0) s.pageFlag = before > 0 ? before - 1 : 0;
    HandleVolumeButtons(inputState);
    s.x = SlideRankingPage(s.x, s.pageFlag);
    return 1;
}

void DrawRankingScreen() {
    const RankingScreenState& s = shown;
    const int x = s.x;
    DrawTitleBackground();
    // A page wholly off the screen would draw nothing: its text is not gone
    // over, which keeps a still page's frame inside the handheld's time.
    const bool scoreShown = PageShown(x), timeShown = PageShown(x + ScreenWidth);
    if (scoreShown) {
        CBmpsDraw(charaBitmaps, screen_back, ScorePageSlot, x, 0);
        CffontDraw(font, "NAME DEPTH   SCORE", screen_back, x + TextX, HeaderY);
        DrawRankingBackHint(x, 0);
    }
    if (timeShown) {
        CBmpsDraw(charaBitmaps, screen_back, TimePageSlot, x + ScreenWidth, 0);
        CffontDraw(font, "NAME   SCORE   TIME", screen_back, x + ScreenWidth + TextX, HeaderY);
        DrawRankingBackHint(x + ScreenWidth, 1);
    }
    const bool mark = platformComforts.markNewRankingRow;
    if (scoreShown && mark && Marked(markedScoreRow))
        DrawRowMark(x + TextX, FirstLineY + LineSpacing * markedScoreRow, s.lines.score[markedScoreRow]);
    if (timeShown && mark && Marked(markedTimeRow))
        DrawRowMark(x + ScreenWidth + TextX, FirstLineY + LineSpacing * markedTimeRow,
                    s.lines.time[markedTimeRow]);
    for (int i = 0; i < RankingRows; ++i) {
        if (scoreShown)
            CffontDraw(font, s.lines.score[i], screen_back, x + TextX, FirstLineY + LineSpacing * i);
        if (timeShown)
            CffontDraw(font, s.lines.time[i], screen_back, x + ScreenWidth + TextX,
                       FirstLineY + LineSpacing * i);
    }
    DrawRankingReplayMarks(s.choice, x + TextX, FirstLineY, LineSpacing);
    if (PageShown(x + 2 * ScreenWidth)) DrawStatisticsPage(s.statisticsPage, x + 2 * ScreenWidth);
}

const Screen rankingScreen = {PumpEvents, StepRankingScreen, DrawRankingScreen, 1};

}  // namespace

int RunRankingScreen() {
    RankingScreenState& s = shown;
    FormatRankingLines(s.lines);
    FormatStatisticsPage(s.statisticsPage);
    s.rightHeld = 0;
    EnterScreen(hiscoreModule);
    s.x = 0;
    s.pageFlag = 0;
    s.choice = RankingReplayChoice{};
    ChooseRankingReplay(s.choice, nullptr, 0);
    RunScreen(rankingScreen);
    return 1;
}
