/*
 * Runs the title menu until the player starts a game, leaves or closes the window, and returns
 * which. Each pass polls events, scrolls the backdrop, reads the input, acts on a confirmed
 * choice, and only then moves the menu, draws and presents. The rankings and the demo run nested
 * inside a pass and come back to the same loop. The backdrop's tile and offsets are global, so
 * other screens can draw the same background where it last stood.
 */
#include "render/title.h"

#include <cstdio>

#include "assets/bitmaps.h"
#include "game/game_loop.h"
#include "game/replay_watch.h"
#include "input/input.h"
#include "platform/display.h"
#include "platform/events.h"
#include "ranking/ranking_screen.h"
#include "shell/pacing.h"
#include "shell/settings.h"
#include "sound/effects.h"
#include "sound/music.h"

// Offsets stay between 0 and minus the tile's size; without a tile, scrolling and drawing do
// nothing.
TitleBackdrop titleBackdrop = {0, 0, nullptr};

namespace {

constexpr int TitlePictureSlot = 50;
constexpr int FirstChoiceSlot = 60;
constexpr int ChoiceX = 90, FirstChoiceY = 182, ChoiceSpacing = 18;
constexpr int ChoiceCount = 3;
constexpr int RepeatDelay = 14;
// Must equal the period of TitleWobble, or the swing would jump where the index wraps.
constexpr int WobbleSteps = 40;

// The values are also the order of the pictures from FirstChoiceSlot and the rows from top to
// bottom.
enum Choice { ChoiceStart = 0, ChoiceRankings = 1, ChoiceLeave = 2 };

// A menuChoice of -1 matches no row, so all choices stand still, as in the picture that fades in.
void DrawTitle(int menuChoice, int wobbleIndex) {
    DrawTitleBackground();
    CBmpsDraw(charaBitmaps, screen_back, TitlePictureSlot, 0, 0);
    for (int choice = 0; choice < ChoiceCount; ++choice) {
        int x = ChoiceX + (choice == menuChoice ? TitleWobble(wobbleIndex) : 0);
        CBmpsDraw(charaBitmaps, screen_back, FirstChoiceSlot + choice, x, FirstChoiceY + ChoiceSpacing * choice);
    }
}

}  // namespace

// A swing in steps of one pixel: index 10 gives -10, 20 gives 0, 30 gives 10, and 39 gives 1, one
// step from the 0 it starts with.
int TitleWobble(int index) {
    if (index <= 10) return -index;
    if (index <= 30) return index - 20;
    return 40 - index;
}

void ScrollTitleBackground() {
    SDL_Surface* tile = titleBackdrop.tile;
    if (!tile) return;
    // With a tile 32 wide, -31 is followed by 0 instead of -32; the pattern repeats there, so the
    // wrap can't be seen.
    if (--titleBackdrop.offsetX <= -tile->w) titleBackdrop.offsetX = 0;
    if (--titleBackdrop.offsetY <= -tile->h) titleBackdrop.offsetY = 0;
}

void DrawTitleBackground() {
    SDL_Surface* tile = titleBackdrop.tile;
    // A tile without width or height would keep the loops below from ever advancing.
    if (!tile || tile->w <= 0 || tile->h <= 0) return;
    for (int y = titleBackdrop.offsetY; y < ScreenHeight; y += tile->h)
        for (int x = titleBackdrop.offsetX; x < ScreenWidth; x += tile->w) BlitAt(tile, screen_back, x, y);
}

void MoveTitleMenu(TitleMenu& menu, const CInput& in) {
    // A held direction moves again on the 15th frame after a move, since the 14 frames between
    // only count down. The wait is set at the menu's ends too, where nothing moves.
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
    // Takes every waiting key, dropping the others. Two Escapes in one frame count as two: the
    // first selects leaving, the second confirms it.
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

int RunTitleScreen() {
    printf("starting title loop\n");
    LoadMusic(titleModule);
    ResetFramePacer();
    DrawTitle(-1, 0);
    FadeIn();
    ResetFramePacer();
    StartMusic();
    ResetGameClock(gameClock, settings.defaultFps);

    TitleMenu menu = {ChoiceStart, 0, 0};
    int idleFrames = 0;
    // Keys typed before the menu was shown must not act on it.
    ClearTypedKeys();
    for (;;) {
        PollEvents();
        if (quitRequested) {
            if (MusicPlaying()) StopMusic();
            return TitleLeave;
        }
        ScrollTitleBackground();
        CInputUpdate(inputState, 0);
        // A copy: the ranking screen reads the input again, and this frame's
        // menu movement goes by what was read before it opened.
        const CInput in = inputState ? *inputState : CInput{};
        // Called before the test below, not inside it, so the typed keys are drained even when a
        // button is down.
        const bool escapeLeaves = EscapeOnTitle(menu);
        if (in.buttonB || in.buttonX || escapeLeaves) {
            PlaySoundEffect(menuSound);
            if (menu.menuChoice == ChoiceStart) {
                if (MusicPlaying()) StopMusic();
                FadeOut();
                SDL_Delay(500);
                return TitleStartGame;
            }
            if (menu.menuChoice == ChoiceLeave) {
                if (MusicPlaying()) StopMusic();
                FadeOut();
                return TitleLeave;
            }
            SDL_Delay(500);
            RunRankingScreen();
            // The window may have been closed inside the rankings; return before the title's music
            // is started again.
            if (quitRequested) return TitleLeave;
            // An Escape that left the rankings is not one for the title.
            ClearTypedKeys();
            LoadMusic(titleModule);
            StartMusic();
            ResetFramePacer();
            SDL_Delay(500);
            menu.menuChoice = ChoiceStart;
        } else {
            HandleVolumeButtons();
        }
        // A close during the demo is met by the quit test at the top of the next pass.
        if (AttractDue(in, &idleFrames)) RunAttractDemo();
        MoveTitleMenu(menu, in);
        DrawTitle(menu.menuChoice, menu.wobbleIndex);
        menu.wobbleIndex = (menu.wobbleIndex + 1) % WobbleSteps;
        PresentFrame();
    }
}
