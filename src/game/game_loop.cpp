#include "game/game_loop.h"

#include "assets/bitmaps.h"
#include "field/stage.h"
#include "field/start_area.h"
#include "game/replay_watch.h"
#include "game/air_and_score.h"
#include "game/play_state.h"
#include "game/player.h"
#include "input/input.h"
#include "platform/display.h"
#include "platform/events.h"
#include "ranking/ranking_replays.h"
#include "ranking/results.h"
#include "render/field_view.h"
#include "render/hud.h"
#include "replay/replay.h"
#include "shell/pacing.h"
#include "shell/settings.h"
#include "sound/music.h"

int quitRequested = 0;

namespace {

constexpr int GameOverFrames = 250;
constexpr int GoalFrames = 300;
constexpr int StageMessageFrames = 300;
constexpr int AirLossNoticeFrames = 80;
constexpr int PauseDim = 64;

enum GameEnd { GameGoesOn, GameLost, GameWon };

GameEnd gameEnd = GameGoesOn;

}  // namespace

void StartGame() {
    PlayState& p = playState;
    ReplayGameStarts();
    p.playerX = 96;
    p.playerY = -48;
    GenerateStage(0);
    PlaceStartArea();
    p.airWait = settings.airDecreaseWait;
    p.air = 100;
    p.facing = 0;
    p.climbing = 0;
    p.airCounter = 0;
    p.capsulesTaken = 0;
    p.score = 0;
    p.scoreStep = 0;
    p.pendingScore = 0;
    p.stage = 0;
    p.gameOver = 0;
    p.gameOverFrames = 0;
    ClearBursts();
    p.fallFrames = 60;
    p.goalReached = 0;
    p.goalFrames = 0;
    p.totalTime = 0;
    p.stageMessageOn = 0;
    p.digAnim = 0;
    p.stunSprite = 0;
    p.stunTimer = 0;
    ResetGameClock(gameClock, settings.defaultFps);
    LoadMusic(gameModule);
    ResetFramePacer();
    p.paused = 0;
}

void PollEvents() {
    int button, other;
    while (NextEvent(&button, &other)) {
        if (button == JoyButtonStart && playState.gameOver == 0) playState.paused = 1 - playState.paused;
        if (other == PlatformEventQuit) quitRequested = 1;
        if (other == PlatformEventFocusLost && playState.gameOver == 0) playState.paused = 1;
    }
}

int RunPauseScreen() {
    DarkenScreenBack(PauseDim);
    CBmpsDraw(pauseBitmaps, screen_back, 0, 85, 99);
    BlitAt(screen_back, screen_saved, 0, 0);
    for (;;) {
        BlitAt(screen_saved, screen_back, 0, 0);
        PresentFrame();
        AdvanceGameClock(gameClock);
        int button, other;
        while (NextEvent(&button, &other)) {
            if (button == JoyButtonStart) return 0;
            if (button == JoyButtonY) return 1;
            if (button == JoyButtonVolUp) ApplyVolumeButtons(1, 0);
            if (button == JoyButtonVolDown) ApplyVolumeButtons(0, 1);
            if (other == PlatformEventQuit) {
                quitRequested = 1;
                return 1;
            }
        }
        ReplayFrameDone();
        if (ReplayStopped()) return 1;
    }
}

int StepGameFrame() {
    PlayState& p = playState;
    if (p.playerY == 96) ResetGameClock(gameClock, settings.defaultFps);
    UpdateJoinMasks();
    PollEvents();
    if (quitRequested) return 0;
    if (p.stageMessageOn && ++p.stageMessageFrames > StageMessageFrames) p.stageMessageOn = 0;
    if (p.airLossNotice && ++p.airLossNoticeFrames > AirLossNoticeFrames) p.airLossNotice = 0;
    if (p.gameOver) {
        CInputUpdate(inputState, 0);
        if (inputState && inputState->buttonStart) {
            p.gameOverFrames = GameOverFrames;
        } else if (++p.gameOverFrames > GameOverFrames) {
            gameEnd = GameLost;
            return 0;
        }
    }
    if (p.goalReached && ++p.goalFrames > GoalFrames) {
        gameEnd = GameWon;
        return 0;
    }
    StepPlayer();
    UpdateAirAndScore();
    if (!p.gameOver && !p.goalReached) CheckPlayerCell();
    return 1;
}

void RunGame() {
    PlayState& p = playState;
    gameEnd = GameGoesOn;
    UpdateJoinMasks();
    DrawGameScreen();
    FadeIn();
    ResetFramePacer();
    StartMusic();

    for (;;) {
        while (p.paused == 1) {
            int quit = RunPauseScreen();
            p.paused = 0;
            if (quit == 1) p.gameOver = 1;  // no sound; the game-over frames run as usual
        }
        if (quitRequested || ReplayStopped()) break;
        const int goesOn = StepGameFrame();
        ReplayFrameDone();
        if (!goesOn || ReplayStopped()) break;
        DrawGameScreen();
        DrawReplaySign();
        PresentFrame();
        AdvanceGameClock(gameClock);
    }

    // A close request ends the game where it stands, without recording it.
    ReplayGameEnds(quitRequested ? ReplayEndClosed : gameEnd == GameWon ? ReplayEndGoal : ReplayEndLost);
    // A replay watched is not a game played: nothing of it is recorded.
    if (quitRequested || ReplayPlaying()) return;
    const RankingTable scoreBefore = scoreRanking, timeBefore = timeRanking;
    if (gameEnd == GameLost) {
        RecordGameOverResult();
        if (quitRequested) return;
        KeepRankingReplays(scoreBefore, timeBefore);
        StopMusic();
        FadeOut();
    } else {
        // At the goal the music plays on until the title loads its own.
        RecordGoalResult();
        if (!quitRequested) KeepRankingReplays(scoreBefore, timeBefore);
    }
}
