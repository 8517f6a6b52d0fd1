#include "game/game_loop.h"

#include "field/join_masks.h"
#include "field/play_state.h"
#include "field/stage.h"
#include "field/start_area.h"
#include "frame/pacing.h"
#include "game/air_and_score.h"
#include "game/player.h"
#include "input/events.h"
#include "input/input.h"
#include "replay/replay.h"
#include "settings/settings.h"
#include "sound/music.h"

namespace {

constexpr int GameOverFrames = 250;
constexpr int GoalFrames = 300;

}  // namespace

GameEnd gameEnd = GameGoesOn;

void StartGame() {
    PlayState& p = playState;
    ReplayGameStarts();
    p.playerX = 96;
    p.playerY = -48;
    GenerateStage(0);
    PlaceStartArea();
    p.airWait = settings.airDecreaseWait;
    p.air = 100;
    p.facing = FacingDown;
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
    p.blocksDug = 0;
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

int StepGameFrame(CInput* input) {
    PlayState& p = playState;
    if (p.playerY == 96) ResetGameClock(gameClock, settings.defaultFps);
    UpdateJoinMasks();
    PollEvents();
    if (quitRequested) return 0;
    if (p.stageMessageOn && ++p.stageMessageFrames > StageMessageFrames) p.stageMessageOn = 0;
    if (p.airLossNotice && ++p.airLossNoticeFrames > AirLossNoticeFrames) p.airLossNotice = 0;
    if (p.gameOver) {
        CInputUpdate(input, 0);
        if (input && input->buttonStart) {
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
    StepPlayer(input);
    UpdateAirAndScore();
    if (!p.gameOver && !p.goalReached) CheckPlayerCell();
    return 1;
}
