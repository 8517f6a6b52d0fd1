/*
 * Lets the player pick a row and turns it into a starting stage. The deepest stage reached is read
 * once as the screen opens and kept in shown; the row count, the texts and the stage are worked
 * out from it, so the list stays the same throughout. The step leaves its answer in shown.chosen,
 * which RunPracticeChoice returns after the loop.
 */
#include "screens/practice_screen.h"

#include <cstdio>

#include "assets/bitmaps.h"
#include "assets/font.h"
#include "assets/slots.h"
#include "input/input.h"
#include "platform/comforts.h"
#include "platform/display.h"
#include "ranking/statistics.h"
#include "render/backdrop.h"
#include "screens/screen.h"
#include "sound/effects.h"
#include "sound/music.h"

namespace {

// As the options screen lays out its rows, so the two read alike.
constexpr int TextX = 40, HeadingY = 24, FirstRowY = 56, RowSpacing = 18;
constexpr int PointerX = 24;
constexpr int RepeatDelay = 10;
constexpr int SignX = (ScreenWidth - SignWidth) / 2, SignY = 214;

struct PracticeState {
    int reached;  // ReachedStage as the screen opened
    int row;
    int delay;
    int chosen;  // what RunPracticeChoice returns
};
PracticeState shown;

int StepPractice() {
    ScrollTitleBackground();
    CInputUpdate(inputState, 0);
    const CInput in = inputState ? *inputState : CInput{};
    HandleVolumeButtons(inputState);
    const int rows = PracticeRowCount(shown.reached);
    if (shown.delay > 0 && (in.up || in.down)) {
        --shown.delay;
        return 1;
    }
    shown.delay = in.up || in.down ? RepeatDelay : 0;
    if (in.up || in.down) {
        // Adding rows keeps the sum from going negative: with 4 rows, up from row 0 gives 3. With
        // "back" alone the row stays 0.
        shown.row = (shown.row + (in.up ? -1 : 1) + rows) % rows;
        PlaySoundEffect(menuSound);
    }
    if (in.buttonB || in.buttonX) {
        PlaySoundEffect(menuSound);
        // The "back" row gives 0 here, the same answer as leaving by the keys below.
        shown.chosen = PracticeRowStage(shown.row, shown.reached);
        return 0;
    }
    // Backspace or Escape leave as on the options.
    if (platformComforts.moreWaysBack && (in.buttonA || in.buttonStart)) return 0;
    return 1;
}

void DrawPractice() {
    DrawTitleBackground();
    CffontDrawPlated(font, "PRACTICE", screen_back, TextX, HeadingY);
    const int rows = PracticeRowCount(shown.reached);
    if (rows == 1) CffontDrawPlated(font, "PASS A CHECKPOINT FIRST", screen_back, TextX, FirstRowY);
    // With no stage to offer, the message takes the first line and "BACK" moves two rows down, to
    // y 92.
    int y = rows == 1 ? FirstRowY + 2 * RowSpacing : FirstRowY;
    for (int row = 0; row < rows; ++row) {
        char text[32];
        FormatPracticeRow(row, shown.reached, text, sizeof text);
        CffontDrawPlated(font, text, screen_back, TextX, y);
        if (row == shown.row) CffontDrawPlated(font, ">", screen_back, PointerX, y);
        y += RowSpacing;
    }
    // The checkpoint's own sign says where the chosen row starts.
    const int stage = PracticeRowStage(shown.row, shown.reached);
    if (stage > 0) CBmpsDraw(charaBitmaps, screen_back, CheckpointSignSlot + stage - 1, SignX, SignY);
}

const Screen practiceScreen = {PumpEvents, StepPractice, DrawPractice, 0};

}  // namespace

// At least 1 even for a negative stage, which the modulo in StepPractice relies on.
int PracticeRowCount(int reachedStage) {
    return (reachedStage > 0 ? reachedStage : 0) + 1;
}

// With stage 3 reached, rows 0 to 2 give stages 1 to 3; row 3, "back", and rows out of range give
// 0.
int PracticeRowStage(int row, int reachedStage) {
    return row >= 0 && row < PracticeRowCount(reachedStage) - 1 ? row + 1 : 0;
}

void FormatPracticeRow(int row, int reachedStage, char* text, int size) {
    const int stage = PracticeRowStage(row, reachedStage);
    if (stage > 0)
        snprintf(text, size, "FROM %dm", stage * 100);
    else
        snprintf(text, size, "BACK");
}

int RunPracticeChoice() {
    shown.reached = ReachedStage(statistics);
    const int rows = PracticeRowCount(shown.reached);
    // The deepest stage reached first: what a player comes to practise.
    shown.row = rows > 1 ? rows - 2 : 0;
    shown.delay = 0;
    // Cleared because shown outlives the visit: leaving by the keys would otherwise return the
    // previous choice.
    shown.chosen = 0;
    BeginScreen();
    if (!RunScreen(practiceScreen)) return 0;
    return shown.chosen;
}
