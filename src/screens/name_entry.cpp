#include "screens/name_entry.h"

#include <cstdio>
#include <cstring>

#include <SDL.h>

#include "assets/bitmaps.h"
#include "assets/font.h"
#include "assets/slots.h"
#include "field/game_state.h"
#include "frame/pacing.h"
#include "game/air_and_score.h"
#include "input/events.h"
#include "input/input.h"
#include "platform/comforts.h"
#include "platform/display.h"
#include "ranking/results.h"
#include "render/backdrop.h"
#include "render/prompts.h"
#include "screens/ranking_screen.h"
#include "screens/screen.h"
#include "settings/settings.h"
#include "sound/music.h"

const char* const NameCharacters = "0123456789ABCDEFGHIJKLMNOPQRSTUVWXYZabcdefghijklmnopqrstuvwxyz .";

namespace {

constexpr int SelectedX = 155, StripY = 152;
constexpr int GlyphWidth = 8;
constexpr int CursorDelay = 4;
constexpr int GoalDepth = 1000;

void StoreName() {
    NameEntryState& e = nameEntry;
    strcpy(scoreRanking.names[e.scoreRow < RankingTableRows ? e.scoreRow : RankingSpareRow], e.entryName);
    strcpy(timeRanking.names[e.timeRow < RankingTableRows ? e.timeRow : RankingSpareRow], e.entryName);
    MarkNewRankingRows(e.scoreRow, e.timeRow);
}

// Adds one character to the initials, as choosing it on the strip and
// pressing B does; the strip shows it under the frame.
void AddCharacter(int index) {
    NameEntryState& e = nameEntry;
    e.charCursor = index;
    e.cursorStep = 0;
    e.stepDelay = 0;
    if (e.entryLength <= 2) e.entryName[e.entryLength++] = NameCharacters[index];
}

// Characters typed since the last frame. A blank is the B key's (Space), so
// only the strip's other characters are taken as typed.
void TakeTypedCharacters() {
    for (int key; (key = TakeTypedKey()) >= 0;) {
        if (key == ' ') continue;
        const char* at = strchr(NameCharacters, key);
        if (key > 0 && at) AddCharacter(static_cast<int>(at - NameCharacters));
    }
}

// Desktop keyboards: a key already down as the entry opens (a dig or a
// Space pressed as the game ended) counts only once it has been let go.
void IgnoreKeysHeldAtOpen(CInput& in) {
    NameEntryState& e = nameEntry;
    int* flags[InputCount] = {&in.up,          &in.down,        &in.left,         &in.right,
                              &in.buttonB,     &in.buttonA,     &in.buttonX,      &in.buttonY,
                              &in.buttonStart, &in.buttonVolUp, &in.buttonVolDown};
    for (int i = 0; i < InputCount; i++) {
        const int bit = 1 << i;
        if (e.firstRead && in.wasDown[i]) e.heldAtOpen |= bit;
        if (!(e.heldAtOpen & bit)) continue;
        if (in.wasDown[i])
            *flags[i] = 0;
        else
            e.heldAtOpen &= ~bit;
    }
    e.firstRead = 0;
}

// Whether a held arrow may move the cursor now: at once when it is pressed,
// then only once it has been held for the repeat delay (a keyboard's habit;
// without a delay, on every read as on the handheld).
bool ArrowMayMove(const CInput& in) {
    NameEntryState& e = nameEntry;
    const int direction = in.left ? -1 : in.right ? 1 : 0;
    if (direction != e.heldDirection) {
        e.heldDirection = direction;
        e.heldFrames = 0;
        return true;
    }
    const int repeatFrames = FramesInMilliseconds(platformComforts.nameRepeatDelayMs, settings.defaultFps);
    return e.heldFrames >= repeatFrames;
}

}  // namespace

void FormatResultLine(char* text, int size) {
    const NameEntryState& e = nameEntry;
    if (e.entryDepth == GoalDepth)
        snprintf(text, size, " %3.3s %4d  %6d0  %02d'%02d'%02d", e.entryName, GoalDepth, e.entryScore,
                 e.entryTime / 6000, (e.entryTime / 100) % 60, e.entryTime % 100);
    else
        snprintf(text, size, " %3.3s %4d  %6d0  --'--'--", e.entryName, e.entryDepth, e.entryScore);
}

int StepNameEntry() {
    NameEntryState& e = nameEntry;
    TakeTypedCharacters();
    if (e.heldDirection != 0) ++e.heldFrames;
    if (e.stepDelay == 0) {
        CInputUpdate(inputState, 0);
        CInput in = inputState ? *inputState : CInput{};
        if (platformComforts.keysHeldAtOpenWait) IgnoreKeysHeldAtOpen(in);
        const bool move = ArrowMayMove(in);
        if (move && in.right && e.charCursor <= NameCharacterCount - 2) {
            e.cursorStep = 1;
            e.stepDelay = CursorDelay;
        }
        if (move && in.left && e.charCursor > 0) {
            e.cursorStep = -1;
            e.stepDelay = CursorDelay;
        }
        if (in.buttonX) {
            if (strcmp(e.entryName, ResultPlaceholder) == 0) strcpy(e.entryName, "N.R");
            StoreName();
            return 1;
        }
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
            e.entryName[e.entryLength] = ' ';
        }
        HandleVolumeButtons(inputState);
    }
    if (e.stepDelay > 0 && --e.stepDelay == 0) {
        e.charCursor += e.cursorStep;
        e.cursorStep = 0;
    }
    return 0;
}

void DrawCharacterStrip() {
    CffontDraw(font, NameCharacters, screen_back, SelectedX - GlyphWidth * nameEntry.charCursor, StripY);
    CBmpsDraw(charaBitmaps, screen_back, NameFrameSlot, 0, 0);
    DrawNameEntryHints();
}

void OpenNameEntry() {
    NameEntryState& e = nameEntry;
    e.firstRead = platformComforts.keysHeldAtOpenWait;
    e.heldAtOpen = 0;
    e.heldDirection = 0;
    e.heldFrames = 0;
    // Keys typed before the entry opened were meant for the game.
    ClearTypedKeys();
}

namespace {

// What the entry's last step returned: 1 once the player has confirmed.
int entryDone = 0;

int StepEntryScreen() {
    ScrollTitleBackground();
    SDL_PumpEvents();
    entryDone = StepNameEntry();
    return !entryDone;
}

void DrawEntryScreen() {
    DrawTitleBackground();
    char line[64];
    FormatResultLine(line, sizeof line);
    CffontDraw(font, line, screen_back, 35, 87);
    CffontDraw(font, "NAME DEPTH   SCORE  TIME", screen_back, 35, 75);
    DrawCharacterStrip();
}

const Screen nameEntryScreen = {PumpEvents, StepEntryScreen, DrawEntryScreen, 1};

}  // namespace

int RunNameEntry() {
    OpenNameEntry();
    EnterScreen(hiscoreModule);
    if (!RunScreen(nameEntryScreen)) return 1;
    return entryDone;
}

namespace {

// Places the result and runs the name entry. A window closed during the name
// entry takes the result back out: nothing of that game is recorded.
int Record(int time) {
    int depth = Depth(game);
    printf("%d %d %d\n", game.play.score, depth, time);
    RankingTable scoreBefore = scoreRanking;
    RankingTable timeBefore = timeRanking;
    int placed = PlaceResult(game.play.score, depth, time);
    if (placed < 0) return placed;
    int entered = RunNameEntry();
    if (quitRequested) {
        scoreRanking = scoreBefore;
        timeRanking = timeBefore;
    }
    return entered;
}

}  // namespace

int RecordGoalResult() {
    return Record(game.play.totalTime);
}

int RecordGameOverResult() {
    game.play.totalTime = NoGoalTime;
    return Record(NoGoalTime);
}
