#include "game/game_loop.h"

#include "field/game_state.h"
#include "field/join_masks.h"
#include "field/play_state.h"
#include "field/stage.h"
#include "field/start_area.h"
#include "frame/pacing.h"
#include "game/air_and_score.h"
#include "game/player.h"
#include "input/frame_input.h"
#include "settings/settings.h"
#include "sound/music.h"

namespace {

constexpr int GameOverFrames = 250;
constexpr int GoalFrames = 300;

}  // namespace

GameEnd gameEnd = GameGoesOn;

void StartGame(const GameCarry& carry) {
    PlayState& p = playState;
    PutGameCarry(carry);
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

void TakeFrameEvents(const FrameInput& frame) {
    for (int i = 0; i < frame.eventCount; ++i) {
        const FrameEvent& e = frame.events[i];
        if (e.button == JoyButtonStart && playState.gameOver == 0) playState.paused = 1 - playState.paused;
        if (e.other == PlatformEventFocusLost && playState.gameOver == 0) playState.paused = 1;
    }
}

int GameFrameReadsDevices() {
    return playState.gameOver || PlayerReadsControls();
}

int StepGameFrame(const FrameInput& frame) {
    PlayState& p = playState;
    if (p.playerY == 96) ResetGameClock(gameClock, settings.defaultFps);
    UpdateJoinMasks();
    TakeFrameEvents(frame);
    if (frame.quit) return 0;
    if (p.stageMessageOn && ++p.stageMessageFrames > StageMessageFrames) p.stageMessageOn = 0;
    if (p.airLossNotice && ++p.airLossNoticeFrames > AirLossNoticeFrames) p.airLossNotice = 0;
    if (p.gameOver) {
        if (frame.controls[InputStart]) {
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
    StepPlayer(frame);
    UpdateAirAndScore();
    if (!p.gameOver && !p.goalReached) CheckPlayerCell();
    return 1;
}
