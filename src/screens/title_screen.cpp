#include "screens/title_screen.h"

#include <cstdio>

#include "assets/bitmaps.h"
#include "assets/font.h"
#include "assets/slots.h"
#include "frame/pacing.h"
#include "input/events.h"
#include "input/input.h"
#include "platform/display.h"
#include "ranking/statistics.h"
#include "render/backdrop.h"
#include "screens/ranking_screen.h"
#include "screens/replay_watch.h"
#include "screens/screen.h"
#include "settings/settings.h"
#include "sound/effects.h"
#include "sound/music.h"

namespace {

constexpr int ChoiceX = 90, FirstChoiceY = 182, ChoiceSpacing = 18;
constexpr int RepeatDelay = 14;
constexpr int WobbleSteps = 40;
constexpr int BestY = 4, GlyphWidth = 8;

enum Choice { ChoiceStart = 0, ChoiceRankings = 1, ChoiceLeave = 2 };

// The player's best depth and score, once a ranked game has been played.
void DrawTitleBest() {
    const PlayTotals& t = statistics.totals[PlayRanked];
    if (t.games == 0) return;
    char line[48];
    FormatTitleBest(line, sizeof line);
    int length = 0;
    while (line[length]) ++length;
    CffontDrawPlated(font, line, screen_back, (ScreenWidth - GlyphWidth * length) / 2, BestY);
}

void DrawTitle(int menuChoice, int wobbleIndex) {
    DrawTitleBackground();
    CBmpsDraw(charaBitmaps, screen_back, TitlePictureSlot, 0, 0);
    DrawTitleBest();
    for (int choice = 0; choice < ChoiceCount; ++choice) {
        int x = ChoiceX + (choice == menuChoice ? TitleWobble(wobbleIndex) : 0);
        CBmpsDraw(charaBitmaps, screen_back, FirstChoiceSlot + choice, x,
                  FirstChoiceY + ChoiceSpacing * choice);
    }
}

}  // namespace

void FormatTitleBest(char* text, int size) {
    const PlayTotals& t = statistics.totals[PlayRanked];
    snprintf(text, size, "BEST %lldm %lld0", t.deepest, t.bestScore);
}

int TitleWobble(int index) {
    if (index <= 10) return -index;
    if (index <= 30) return index - 20;
    return 40 - index;
}

void MoveTitleMenu(TitleMenu& menu, const CInput& in) {
    if (menu.repeatDelay > 0) {
        --menu.repeatDelay;
    } else if (in.up) {
        if (menu.menuChoice > 0) {
            --menu.menuChoice;
            PlaySoundEffect(menuSound);
        }
        menu.repeatDelay = RepeatDelay;
    } else if (in.down) {
        if (menu.menuChoice < ChoiceCount - 1) {
            ++menu.menuChoice;
            PlaySoundEffect(menuSound);
        }
        menu.repeatDelay = RepeatDelay;
    }
}

bool EscapeOnTitle(TitleMenu& menu) {
    bool leave = false;
    for (int key; (key = TakeTypedKey()) >= 0;) {
        if (key != TypedEscape) continue;
        if (menu.menuChoice == ChoiceLeave) {
            leave = true;
        } else {
            menu.menuChoice = ChoiceLeave;
            PlaySoundEffect(menuSound);
        }
    }
    return leave;
}

namespace {

// The title's state from its opening to its leaving.
struct TitleScreenState {
    TitleMenu menu;
    int idleFrames;  // frames without any input, for the demo
    int result;      // what RunTitleScreen returns once the step has ended it
};
TitleScreenState title;

int StepTitleScreen() {
    TitleMenu& menu = title.menu;
    ScrollTitleBackground();
    CInputUpdate(inputState, 0);
    // A copy: the ranking screen reads the input again, and this frame's
    // menu movement goes by what was read before it opened.
    const CInput in = inputState ? *inputState : CInput{};
    const bool escapeLeaves = EscapeOnTitle(menu);
    if (in.buttonB || in.buttonX || escapeLeaves) {
        PlaySoundEffect(menuSound);
        if (menu.menuChoice == ChoiceStart) {
            if (MusicPlaying()) StopMusic();
            FadeOut();
            PacerWait(500000);
            title.result = TitleStartGame;
            return 0;
        }
        if (menu.menuChoice == ChoiceLeave) {
            if (MusicPlaying()) StopMusic();
            FadeOut();
            title.result = TitleLeave;
            return 0;
        }
        PacerWait(500000);
        RunRankingScreen();
        if (quitRequested) {
            title.result = TitleLeave;
            return 0;
        }
        // An Escape that left the rankings is not one for the title.
        ClearTypedKeys();
        EnterScreen(titleModule);
        PacerWait(500000);
        menu.menuChoice = ChoiceStart;
    } else {
        HandleVolumeButtons(inputState);
    }
    if (AttractDue(in, &title.idleFrames)) RunAttractDemo();
    MoveTitleMenu(menu, in);
    return 1;
}

// The chosen line wobbles on by a step each frame it is drawn.
void DrawTitleScreen() {
    TitleMenu& menu = title.menu;
    DrawTitle(menu.menuChoice, menu.wobbleIndex);
    menu.wobbleIndex = (menu.wobbleIndex + 1) % WobbleSteps;
}

const Screen titleScreen = {PumpEvents, StepTitleScreen, DrawTitleScreen, 0};

}  // namespace

int RunTitleScreen() {
    printf("starting title loop\n");
    OpenScreen(titleModule);
    DrawTitle(-1, 0);
    FadeIn();
    BeginScreen();

    title.menu = TitleMenu{ChoiceStart, 0, 0};
    title.idleFrames = 0;
    ClearTypedKeys();
    if (RunScreen(titleScreen)) return title.result;
    if (MusicPlaying()) StopMusic();
    return TitleLeave;
}
