/*
 * Turns the how-to-play pages from the frame's input. The step lets the delay hold back repeats,
 * asks TurnHowToPlayPage for the next page and keeps it in shown, where the draw finds it.
 * RunHowToPlayScreen resets shown before the loop, as it outlives a visit.
 */
#include "screens/how_to_play_screen.h"

#include "frame/pacing.h"
#include "input/input.h"
#include "render/backdrop.h"
#include "render/how_to_play.h"
#include "screens/screen.h"
#include "sound/effects.h"
#include "sound/music.h"

namespace {

// Frames a held direction waits before it turns another page.
constexpr int TurnDelay = 14;

struct HowToPlayState {
    int page;
    int delay;
};
HowToPlayState shown;

int StepHowToPlay() {
    ScrollTitleBackground();
    CInputUpdate(inputState, 0);
    const CInput in = inputState ? *inputState : CInput{};
    HandleVolumeButtons(inputState);
    // After a turn sets 14, the next 14 held frames only count down and the 15th turns again;
    // letting go clears the wait.
    if (shown.delay > 0 && (in.left || in.right)) {
        --shown.delay;
        return 1;
    }
    shown.delay = in.left || in.right ? TurnDelay : 0;
    const int next = TurnHowToPlayPage(shown.page, in);
    if (next != shown.page) PlaySoundEffect(menuSound);
    // The -1 is never stored, so shown.page stays a real page.
    if (next < 0) return 0;
    shown.page = next;
    return 1;
}

void DrawHowToPlay() {
    DrawHowToPlayPage(shown.page);
}

const Screen howToPlayScreen = {PumpEvents, StepHowToPlay, DrawHowToPlay, 0};

}  // namespace

int TurnHowToPlayPage(int page, const CInput& in) {
    if (in.buttonB || in.buttonX) return -1;
    if (in.left) return page > 0 ? page - 1 : page;
    if (in.right) return page < HowToPlayPages - 1 ? page + 1 : -1;
    return page;
}

int RunHowToPlayScreen() {
    shown.page = 0;
    shown.delay = 0;
    BeginScreen();
    return RunScreen(howToPlayScreen);
}
