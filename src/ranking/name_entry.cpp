/*
 * Lets the player spell a name of up to three characters on a sliding strip, then puts it into
 * both ranking tables. Each frame runs one input step and one redraw, until the step reports the
 * name finished or the program is asked to quit. The cursor, the typed name and the result shown
 * are shared through nameEntry, which has to be filled in beforehand because nothing here resets
 * it.
 */
#include "ranking/name_entry.h"

#include <cstdio>
#include <cstring>

#include "assets/bitmaps.h"
#include "assets/font.h"
#include "game/game_loop.h"
#include "input/input.h"
#include "platform/display.h"
#include "ranking/results.h"
#include "render/title.h"
#include "shell/pacing.h"
#include "shell/settings.h"
#include "sound/music.h"

const char* const NameCharacters = "0123456789ABCDEFGHIJKLMNOPQRSTUVWXYZabcdefghijklmnopqrstuvwxyz .";

namespace {

constexpr int StripFrameSlot = 53;
constexpr int SelectedX = 155, StripY = 152;
constexpr int GlyphWidth = 8;
constexpr int CursorDelay = 4;
constexpr int GoalDepth = 1000;

// A row index too large for a table goes to its spare row, so a result that missed one table is
// still copied within bounds.
void StoreName() {
    NameEntryState& e = nameEntry;
    strcpy(scoreRanking.names[e.scoreRow < RankingTableRows ? e.scoreRow : RankingSpareRow], e.entryName);
    strcpy(timeRanking.names[e.timeRow < RankingTableRows ? e.timeRow : RankingSpareRow], e.entryName);
}

}  // namespace

void FormatResultLine(char* text, int size) {
    const NameEntryState& e = nameEntry;
    // Times are in hundredths of a second, so 12345 prints as 02'03'45; any depth but GoalDepth
    // prints dashes.
    if (e.entryDepth == GoalDepth)
        snprintf(text, size, " %3s %4d  %6d0  %02d'%02d'%02d", e.entryName, GoalDepth, e.entryScore,
                 e.entryTime / 6000, (e.entryTime / 100) % 60, e.entryTime % 100);
    else
        snprintf(text, size, " %3s %4d  %6d0  --'--'--", e.entryName, e.entryDepth, e.entryScore);
}

// Returns 1 once the name is stored, else 0. A cursor press sets stepDelay to 4 and the same call
// lowers it to 3, so the cursor moves three calls later, with no button read in between.
int StepNameEntry() {
    NameEntryState& e = nameEntry;
    if (e.stepDelay == 0) {
        CInputUpdate(inputState, 0);
        const CInput in = inputState ? *inputState : CInput{};
        if (in.right && e.charCursor <= NameCharacterCount - 2) {
            e.cursorStep = 1;
            e.stepDelay = CursorDelay;
        }
        if (in.left && e.charCursor > 0) {
            e.cursorStep = -1;
            e.stepDelay = CursorDelay;
        }
        if (in.buttonX) {
            if (strcmp(e.entryName, ResultPlaceholder) == 0) strcpy(e.entryName, "N.R");
            StoreName();
            return 1;
        }
        // The latch allows one character per press: it clears only when a step that reads input
        // finds the button up.
        if (!in.buttonB) {
            e.addLatch = 0;
        } else if (!e.addLatch) {
            e.addLatch = 1;
            if (e.entryLength <= 2) e.entryName[e.entryLength++] = NameCharacters[e.charCursor];
        }
        if (!in.buttonA) {
            e.deleteLatch = 0;
        } else if (!e.deleteLatch) {
            e.deleteLatch = 1;
            if (e.entryLength > 0) --e.entryLength;
            // The blank keeps the string at its full length, so the columns of the result line
            // stay aligned.
            e.entryName[e.entryLength] = ' ';
        }
        HandleVolumeButtons();
    }
    if (e.stepDelay > 0 && --e.stepDelay == 0) {
        e.charCursor += e.cursorStep;
        e.cursorStep = 0;
    }
    return 0;
}

void DrawCharacterStrip() {
    // With the cursor at 10 the strip starts at 155 - 80 = 75, which puts its A at 155.
    CffontDraw(font, NameCharacters, screen_back, SelectedX - GlyphWidth * nameEntry.charCursor, StripY);
    CBmpsDraw(charaBitmaps, screen_back, StripFrameSlot, 0, 0);
}

int RunNameEntry() {
    ResetGameClock(gameClock, settings.defaultFps);
    LoadMusic(hiscoreModule);
    ResetFramePacer();
    StartMusic();
    for (;;) {
        PollEvents();
        // Quitting skips StoreName, yet returns the same 1 as a finished name.
        if (quitRequested) return 1;
        ScrollTitleBackground();
        SDL_PumpEvents();
        int done = StepNameEntry();
        if (done) return done;
        DrawTitleBackground();
        char line[64];
        FormatResultLine(line, sizeof line);
        CffontDraw(font, line, screen_back, 35, 87);
        CffontDraw(font, "NAME DEPTH   SCORE  TIME", screen_back, 35, 75);
        DrawCharacterStrip();
        PresentFrame();
        AdvanceGameClock(gameClock);
    }
}
