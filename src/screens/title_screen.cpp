#include "screens/title_screen.h"

#include <cstdio>

#include "assets/bitmaps.h"
#include "assets/font.h"
#include "assets/slots.h"
#include "frame/pacing.h"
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
constexpr int BestY = 4, ModeY = 161, GlyphWidth = 8;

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

void DrawCentredLine(const char* line, int y) {
    int length = 0;
    while (line[length]) ++length;
    CffontDrawPlated(font, line, screen_back, (ScreenWidth - GlyphWidth * length) / 2, y);
}

// The line of what START plays, once the player has played a game (so the
// first title is the game's own picture alone).
void DrawTitleMode(int mode) {
    if (mode == TitleModeRanked && statistics.totals[PlayRanked].games == 0 &&
        statistics.totals[PlayPractice].games == 0 && statistics.totals[PlayAssisted].games == 0)
        return;
    char line[48];
    FormatTitleMode(mode, line, sizeof line);
    DrawCentredLine(line, ModeY);
}

void DrawTitle(int menuChoice, int wobbleIndex, int mode, int rankingChoice) {
    DrawTitleBackground();
    CBmpsDraw(charaBitmaps, screen_back, TitlePictureSlot, 0, 0);
    DrawTitleHints();
    DrawTitleBest();
    // The line above the menu says what the chosen line opens.
    if (menuChoice == ChoiceRankings)
        DrawCentredLine(TitleRankingLine(rankingChoice), ModeY);
    else if (menuChoice == ChoiceStart)
        DrawTitleMode(mode);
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

int TitleModeCount(int reachedStage) {
    return TitleModeFirstPractice + (reachedStage > 0 ? reachedStage : 0);
}

int NextTitleMode(int mode, int step, int reachedStage) {
    const int count = TitleModeCount(reachedStage);
    mode = (mode + step) % count;
    return mode < 0 ? mode + count : mode;
}

void FormatTitleMode(int mode, char* text, int size) {
    if (mode >= TitleModeFirstPractice)
        snprintf(text, size, "< PRACTICE FROM %dm >", (mode - TitleModeFirstPractice + 1) * 100);
    else if (mode > TitleModeRanked)
        snprintf(text, size, "< ASSIST %d >", mode);
    else
        snprintf(text, size, "< RANKED GAME >");
}

const char* TitleRankingLine(int choice) {
    switch (choice) {
    case TitleOpensOptions: return "< OPTIONS >";
    case TitleOpensHowToPlay: return "< HOW TO PLAY >";
    default: return "< RANKING >";
    }
}

void ChooseTitleMode(int mode) {
    gamePlayKind = mode >= TitleModeFirstPractice ? PlayPractice
                   : mode > TitleModeRanked       ? PlayAssisted
                                                  : PlayRanked;
    gameAssistStep = gamePlayKind == PlayAssisted ? mode : 0;
    gameStartStage = gamePlayKind == PlayPractice ? mode - TitleModeFirstPractice + 1 : 0;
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
    int idleFrames;     // frames without any input, for the demo
    int result;         // what RunTitleScreen returns once the step has ended it
    int modeDelay;      // frames during which left and right are ignored
    int gameMode;       // what START plays (a title mode), kept from one visit to the next
    int rankingChoice;  // what RANKING opens, a TitleRankingChoice
};
TitleScreenState title;

// Left and right on START choose what it plays, with the menu's sound and
// its delay; the menu's own up and down keep theirs.
void ChangeTitleMode(TitleMenu& menu, const CInput& in) {
    if (menu.menuChoice == ChoiceLeave || !(in.left || in.right)) {
        title.modeDelay = 0;
        return;
    }
    if (title.modeDelay > 0) {
        --title.modeDelay;
        return;
    }
    const int step = in.left ? -1 : 1;
    if (menu.menuChoice == ChoiceStart)
        title.gameMode = NextTitleMode(title.gameMode, step, ReachedStage(statistics));
    else
        title.rankingChoice = (title.rankingChoice + step + TitleRankingChoices) % TitleRankingChoices;
    PlaySoundEffect(menuSound);
    title.modeDelay = RepeatDelay;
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
        if (menu.menuChoice == ChoiceStart) {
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
            ChooseTitleMode(title.gameMode);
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
        if (title.rankingChoice == TitleOpensOptions)
            RunOptionsScreen();
        else if (title.rankingChoice == TitleOpensHowToPlay)
            RunHowToPlayScreen();
        else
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
    ChangeTitleMode(menu, in);
    return 1;
}

// The chosen line wobbles on by a step each frame it is drawn.
void DrawTitleScreen() {
    TitleMenu& menu = title.menu;
    DrawTitle(menu.menuChoice, menu.wobbleIndex, title.gameMode, title.rankingChoice);
    menu.wobbleIndex = (menu.wobbleIndex + 1) % WobbleSteps;
}

const Screen titleScreen = {PumpEvents, StepTitleScreen, DrawTitleScreen, 0};

}  // namespace

int TitleGameModeNow() {
    return title.gameMode;
}

void SetTitleGameMode(int mode) {
    title.gameMode = mode >= 0 && mode < TitleModeCount(ReachedStage(statistics)) ? mode : TitleModeRanked;
}

int RunTitleScreen() {
    printf("starting title loop\n");
    OpenScreen(titleModule);
    DrawTitle(-1, 0, title.gameMode, title.rankingChoice);
    FadeIn();
    BeginScreen();

    // A mode no longer open (another file of statistics) is the ranked game.
    if (title.gameMode >= TitleModeCount(ReachedStage(statistics))) title.gameMode = TitleModeRanked;
    title.menu = TitleMenu{ChoiceStart, 0, 0};
    title.modeDelay = 0;
    title.rankingChoice = TitleOpensRankings;
    title.idleFrames = 0;
    ClearTypedKeys();
    if (RunScreen(titleScreen)) return title.result;
    if (MusicPlaying()) StopMusic();
    return TitleLeave;
}
