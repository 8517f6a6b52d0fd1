#include "screens/game_screen.h"

#include "assets/bitmaps.h"
#include "assets/slots.h"
#include "field/join_masks.h"
#include "field/play_state.h"
#include "frame/pacing.h"
#include "game/air_and_score.h"
#include "game/game_loop.h"
#include "game/player.h"
#include "input/events.h"
#include "input/frame_input.h"
#include "platform/display.h"
#include "ranking/ranking_files.h"
#include "ranking/ranking_replays.h"
#include "render/field_view.h"
#include "render/hud.h"
#include "replay/replay.h"
#include "screens/name_entry.h"
#include "screens/replay_watch.h"
#include "screens/screen.h"
#include "sound/music.h"

namespace {

constexpr int PauseDim = 64;

// The pause screen's answer: -1 while it stays, else RunPauseScreen's result.
int pauseAnswer = -1;

// The events that answer the pause screen; the rest of the queue waits.
int AnswersPause(int button, int other) {
    return button == JoyButtonStart || button == JoyButtonY || other == PlatformEventQuit;
}

// The pause screen takes its frame's events: START resumes, Y quits the game,
// the volume buttons work, a close request quits.
void PauseEvents() {
    FrameInput frame;
    ReadFrameInput(inputState, 0, AnswersPause, frame);
    for (int i = 0; i < frame.eventCount; ++i) {
        const FrameEvent& e = frame.events[i];
        if (e.button == JoyButtonStart) pauseAnswer = 0;
        if (e.button == JoyButtonY || e.other == PlatformEventQuit) pauseAnswer = 1;
        if (e.button == JoyButtonVolUp) ApplyVolumeButtons(1, 0);
        if (e.button == JoyButtonVolDown) ApplyVolumeButtons(0, 1);
    }
}

int StepPause() {
    if (pauseAnswer >= 0) return 0;
    ReplayFrameDone();
    if (ReplayStopped()) {
        pauseAnswer = 1;
        return 0;
    }
    return 1;
}

void DrawPause() {
    BlitAt(screen_saved, screen_back, 0, 0);
}

const Screen pauseScreen = {PauseEvents, StepPause, DrawPause, 1};

// The pause checks come first; the frame's input is read after them.
int StepGame() {
    PlayState& p = playState;
    while (p.paused == 1) {
        int quit = RunPauseScreen();
        p.paused = 0;
        if (quit == 1) p.gameOver = 1;  // no sound; the game-over frames run as usual
    }
    if (quitRequested || ReplayStopped()) return 0;
    const int goesOn = PlayGameFrame();
    ReplayFrameDone();
    if (!goesOn || ReplayStopped()) return 0;
    // The frame will be drawn.
    StepLowAirWarning();
    return 1;
}

void DrawGame() {
    DrawGameScreen();
    DrawReplaySign();
}

const Screen gameScreen = {nullptr, StepGame, DrawGame, 1};

}  // namespace

void BeginGame(const GameCarry& carry) {
    // The recording takes the draws and what carries over before the stage is made.
    ReplayGameStarts();
    StartGame(carry);
}

int PlayGameFrame() {
    FrameInput frame;
    const int playerTakes = PlayerReadsControls();
    ReadFrameInput(inputState, GameFrameReadsDevices(), nullptr, frame);
    const int goesOn = StepGameFrame(frame);
    if (playerTakes && frame.devicesRead)
        ApplyVolumeButtons(frame.controls[InputVolUp], frame.controls[InputVolDown]);
    return goesOn;
}

int RunPauseScreen() {
    DarkenScreenBack(PauseDim);
    CBmpsDraw(pauseBitmaps, screen_back, PausePictureSlot, 85, 99);
    SaveScreenBack();
    pauseAnswer = -1;
    // The dimmed picture is up before the first events are read.
    DrawPause();
    PresentFrame();
    AdvanceGameClock(gameClock);
    RunScreen(pauseScreen);
    return pauseAnswer;
}

void RunGame() {
    gameEnd = GameGoesOn;
    UpdateJoinMasks();
    StepLowAirWarning();
    DrawGameScreen();
    FadeIn();
    BeginScreen();
    RunScreen(gameScreen);

    // A close request ends the game where it stands, without recording it.
    ReplayGameEnds(quitRequested ? ReplayEndClosed : gameEnd == GameWon ? ReplayEndGoal : ReplayEndLost);
    // A replay watched is not a game played: nothing of it is recorded.
    if (quitRequested || ReplayPlaying()) return;
    const RankingTable scoreBefore = scoreRanking, timeBefore = timeRanking;
    // A placed result is written as soon as its initials are confirmed: a
    // handheld is more often switched off than left from the title.
    if (gameEnd == GameLost) {
        const int placed = RecordGameOverResult();
        if (quitRequested) return;
        KeepRankingReplays(scoreBefore, timeBefore);
        if (placed >= 0) SaveRankingFiles();
        StopMusic();
        FadeOut();
    } else {
        // At the goal the music plays on until the title loads its own.
        const int placed = RecordGoalResult();
        if (quitRequested) return;
        KeepRankingReplays(scoreBefore, timeBefore);
        if (placed >= 0) SaveRankingFiles();
    }
}
