/*
 * Turns a finished game and its comparison with earlier bests into fixed lines of text, then shows
 * them over the scrolling title background until a confirm. RunResultScreen fills the shared state
 * before the frame loop starts. From then on the step only counts frames and reads input, and the
 * drawing only reads the finished lines. The frame count ties the two together: it decides both
 * when a confirm is taken and when the continue line appears.
 */
#include "screens/result_screen.h"

#include <cstdio>

#include "assets/font.h"
#include "frame/pacing.h"
#include "input/controls.h"
#include "input/input.h"
#include "platform/display.h"
#include "render/backdrop.h"
#include "screens/screen.h"
#include "settings/settings.h"
#include "sound/effects.h"
#include "sound/music.h"

namespace {

constexpr int TextX = 4, FirstLineY = 48, LineSpacing = 16;
constexpr int ContinueY = 216, GlyphWidth = 8;
// A dig held as the game ended must not skip the result unseen.
constexpr int IgnoredFrames = 30;

// Minutes are not wrapped into hours: 123456 hundredths give 20'34'56. Zero or less means no time
// and gives dashes.
void FormatTime(char* text, int size, int hundredths) {
    if (hundredths <= 0) {
        snprintf(text, size, "--'--'--");
        return;
    }
    snprintf(text, size, "%02d'%02d'%02d", hundredths / 6000, (hundredths / 100) % 60, hundredths % 100);
}

const char* NewBest(int isNew) {
    return isNew ? "NEW BEST" : "";
}

struct ResultScreenState {
    ResultLines lines;
    int frames;
};
ResultScreenState shown;

int StepResultScreen() {
    ScrollTitleBackground();
    CInputUpdate(inputState, 0);
    const CInput in = inputState ? *inputState : CInput{};
    HandleVolumeButtons(inputState);
    // The count stops at 30, so the first 30 steps take no confirm while the volume buttons
    // already work. The draw after the 30th step shows the continue line, and the next step is the
    // first that can end the screen.
    if (shown.frames < IgnoredFrames) {
        ++shown.frames;
        return 1;
    }
    if (in.buttonB || in.buttonX) {
        PlaySoundEffect(menuSound);
        return 0;
    }
    return 1;
}

void DrawResultScreen() {
    DrawTitleBackground();
    for (int i = 0; i < ResultLineCount; ++i)
        if (shown.lines.line[i][0])
            CffontDrawPlated(font, shown.lines.line[i], screen_back, TextX, FirstLineY + LineSpacing * i);
    // Said once a confirm is taken, so the line is never one that does nothing.
    if (shown.frames < IgnoredFrames) return;
    char line[ResultLineSize];
    FormatResultContinue(line, sizeof line);
    int length = 0;
    while (line[length]) ++length;
    CffontDrawPlated(font, line, screen_back, (ScreenWidth - GlyphWidth * length) / 2, ContinueY);
}

const Screen resultScreen = {PumpEvents, StepResultScreen, DrawResultScreen, 1};

}  // namespace

void FormatResultScreen(const GameSummary& game, const ResultComparison& best, ResultLines& lines) {
    for (auto& line : lines.line) line[0] = '\0';
    const char* kind = game.kind == PlayPractice ? "PRACTICE" : game.kind == PlayAssisted ? "ASSIST" : "";
    snprintf(lines.line[0], ResultLineSize, "%s%s%s", game.goal ? "GOAL 1000m" : "GAME OVER",
             *kind ? "  " : "", kind);
    // A first game is its own best.
    const bool first = best.firstGame != 0;
    // Each value with its unit fills nine columns and each best seven, so the rows line up.
    snprintf(lines.line[2], ResultLineSize, "DEPTH %8dm  BEST %6lldm %s", game.depth,
             best.newDepth || first ? game.depth : best.bestDepth, NewBest(best.newDepth));
    // The score is held in tens and the 0 is printed after it: 1234 shows as 12340.
    snprintf(lines.line[3], ResultLineSize, "SCORE %8d0  BEST %6lld0 %s", game.score,
             best.newScore || first ? game.score : best.bestScore, NewBest(best.newScore));
    // The longest time an int of hundredths can hold, "357913'59'99", and its end.
    char time[13], bestTime[13];
    FormatTime(time, sizeof time, game.goal ? game.goalTime : game.time);
    FormatTime(bestTime, sizeof bestTime, best.newGoalTime || first ? game.goalTime : best.bestGoalTime);
    snprintf(lines.line[4], ResultLineSize, "TIME  %9s  GOAL %7s %s", time, bestTime,
             NewBest(best.newGoalTime));
    // Stages count from 0 here and from 1 on the screen; a stage past the last is held at the
    // last.
    const int stage = game.stage < StatisticsStages ? game.stage : StatisticsStages - 1;
    snprintf(lines.line[5], ResultLineSize, "STAGE %9d  BEST %7lld %s", stage + 1,
             (best.newStage || first ? stage : best.bestStage) + 1, NewBest(best.newStage));
    if (first)
        snprintf(lines.line[7], ResultLineSize, "YOUR FIRST%s%s GAME", *kind ? " " : "", kind);
    else if (best.newDepth)
        snprintf(lines.line[7], ResultLineSize, "%lldm DEEPER THAN YOUR BEST", best.deeperBy);
    if (best.newStageTimes == 1)
        snprintf(lines.line[8], ResultLineSize, "A STAGE PASSED FASTER THAN EVER");
    else if (best.newStageTimes > 1)
        snprintf(lines.line[8], ResultLineSize, "%d STAGES PASSED FASTER THAN EVER", best.newStageTimes);
}

void FormatResultContinue(char* text, int size) {
    snprintf(text, size, "%s: CONTINUE", ControlName(ControlDig));
}

int RunResultScreen(const GameSummary& game, const ResultComparison& best) {
    // The state outlives the screen, so text and count must be renewed before the first frame.
    FormatResultScreen(game, best, shown.lines);
    shown.frames = 0;
    EnterScreen(hiscoreModule);
    return RunScreen(resultScreen);
}
