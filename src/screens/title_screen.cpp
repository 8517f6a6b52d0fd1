#include "screens/title_screen.h"

#include <cstdio>

#include "assets/bitmaps.h"
#include "assets/font.h"
#include "assets/slots.h"
#include "frame/pacing.h"
#include "game/game_modes.h"
#include "input/events.h"
#include "input/input.h"
#include "platform/display.h"
#include "ranking/ranking_files.h"
#include "ranking/statistics.h"
#include "render/backdrop.h"
#include "render/prompts.h"
#include "screens/game_screen.h"
#include "screens/how_to_play_screen.h"
#include "screens/options_screen.h"
#include "screens/practice_screen.h"
#include "screens/ranking_screen.h"
#include "screens/replay_watch.h"
#include "screens/screen.h"
#include "settings/settings.h"
#include "sound/effects.h"
#include "sound/music.h"

namespace {

constexpr int RepeatDelay = 14;
constexpr int WobbleSteps = 40;
constexpr int BestY = 4, GlyphWidth = 8;
// The assist's mark beside START, level with its letters.
constexpr int ModeX = TitleChoiceX + 128, ModeY = TitleFirstChoiceY + 5;

static_assert(TitleChoices == ChoiceCount, "a picture for every choice of the menu");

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

void DrawTitle(int menuChoice, int wobbleIndex, int mode) {
    DrawTitleBackground();
    CBmpsDraw(charaBitmaps, screen_back, TitlePictureSlot, 0, 0);
    DrawTitleHints();
    DrawTitleBest();
    for (int choice = 0; choice < ChoiceCount; ++choice) {
        int x = TitleChoiceX + (choice == menuChoice ? TitleWobble(wobbleIndex) : 0);
        CBmpsDraw(charaBitmaps, screen_back, FirstChoiceSlot + choice, x,
                  TitleFirstChoiceY + TitleChoiceSpacing * choice);
    }
    // START plays an assisted game while the options have the assist on.
    if (mode != TitleModeRanked) {
        char line[32];
        FormatTitleMode(mode, line, sizeof line);
        CffontDrawPlated(font, line, screen_back, ModeX, ModeY);
    }
}

}  // namespace

void FormatTitleBest(char* text, int size) {
    const PlayTotals& t = statistics.totals[PlayRanked];
    snprintf(text, size, "BEST %lldm %lld0", t.deepest, t.bestScore);
}

void FormatTitleMode(int mode, char* text, int size) {
    if (mode >= TitleModeFirstPractice)
        snprintf(text, size, "PRACTICE FROM %dm", (mode - TitleModeFirstPractice + 1) * 100);
    else if (mode > TitleModeRanked)
        snprintf(text, size, "ASSIST %d", mode);
    else
        snprintf(text, size, "RANKED GAME");
}

void ChooseTitleMode(int mode) {
    gamePlayKind = mode >= TitleModeFirstPractice ? PlayPractice
                   : mode > TitleModeRanked       ? PlayAssisted
                                                  : PlayRanked;
    gameAssistStep = gamePlayKind == PlayAssisted ? mode : 0;
    gameStartStage = gamePlayKind == PlayPractice ? mode - TitleModeFirstPractice + 1 : 0;
}

// The offset swings from 0 to -10 at index 10, back through 0 at 20, up to 10 at 30 and down to 1
// at 39, so wrapping to index 0 continues without a jump.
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
        if (menu.menuChoice < TitleChoices - 1) {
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
        if (menu.menuChoice == TitleChoiceLeave) {
            leave = true;
        } else {
            menu.menuChoice = TitleChoiceLeave;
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
    int gameMode;    // what START plays (ranked or an assist step), kept from one visit to the next
};
TitleScreenState title;

// The title's music stopped and its picture faded out, for a game or the leaving.
int LeaveTitle(int result) {
    if (MusicPlaying()) StopMusic();
    FadeOut();
    title.result = result;
    return 0;
}

// Then half a second of black before the game.
int StartGameFromTitle(int mode) {
    ChooseTitleMode(mode);
    LeaveTitle(TitleStartGame);
    PacerWait(500000);
    return 0;
}

// A screen run from the menu (the rankings, the options, how to play, the
// practice stage choice); 0 when the window was closed meanwhile.
int RunFromTitle(int choice, int* practiceStage) {
    PacerWait(500000);
    switch (choice) {
    case TitleChoicePractice: *practiceStage = RunPracticeChoice(); break;
    case TitleChoiceOptions: RunOptionsScreen(); break;
    case TitleChoiceHowToPlay: RunHowToPlayScreen(); break;
    default: RunRankingScreen(); break;
    }
    return !quitRequested;
}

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
        if (menu.menuChoice == TitleChoiceStart) {
            // A new player sees how to play once, before the very first game.
            if (!statistics.howToPlaySeen) {
                PacerWait(200000);
                const int left = RunHowToPlayScreen();
                statistics.howToPlaySeen = 1;
                SaveStatisticsFile();
                if (!left || quitRequested) {
                    title.result = TitleLeave;
                    return 0;
                }
            }
            return StartGameFromTitle(title.gameMode);
        }
        if (menu.menuChoice == TitleChoiceLeave) return LeaveTitle(TitleLeave);
        int practiceStage = 0;
        if (!RunFromTitle(menu.menuChoice, &practiceStage)) {
            title.result = TitleLeave;
            return 0;
        }
        if (practiceStage > 0) return StartGameFromTitle(TitleModeFirstPractice + practiceStage - 1);
        // An Escape that left the rankings is not one for the title.
        ClearTypedKeys();
        EnterScreen(titleModule);
        PacerWait(500000);
        menu.menuChoice = TitleChoiceStart;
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
    DrawTitle(menu.menuChoice, menu.wobbleIndex, title.gameMode);
    menu.wobbleIndex = (menu.wobbleIndex + 1) % WobbleSteps;
}

const Screen titleScreen = {PumpEvents, StepTitleScreen, DrawTitleScreen, 0};

}  // namespace

int TitleGameModeNow() {
    return title.gameMode;
}

void SetTitleGameMode(int mode) {
    title.gameMode = mode > TitleModeRanked && mode <= AssistSteps ? mode : TitleModeRanked;
}

int RunTitleScreen() {
    printf("starting title loop\n");
    OpenScreen(titleModule);
    DrawTitle(-1, 0, title.gameMode);
    FadeIn();
    BeginScreen();

    title.menu = TitleMenu{TitleChoiceStart, 0, 0};
    title.idleFrames = 0;
    ClearTypedKeys();
    if (RunScreen(titleScreen)) return title.result;
    if (MusicPlaying()) StopMusic();
    return TitleLeave;
}
