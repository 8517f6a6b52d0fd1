/*
 * Sets up a new game and advances it one frame per call. StepGameFrame first takes events and runs
 * the notice and ending counters, then lets the player step, the air and score, and the cell check
 * act in that order on the shared Game. Its return value says whether to go on, while g.end tells
 * a loss from a win and stays GameGoesOn after a close request.
 */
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

void StartGame(Game& g, const GameCarry& carry) {
    PlayState& p = g.play;
    PutGameCarry(g, carry);
    // No rule reads a vanish timer outside a vanish, and the stage generation
    // leaves it, but the check value counts it: a game starts from its carry
    // alone only with every one cleared.
    for (auto& column : g.field.cells)
        for (Cell& cell : column) cell.vanishTimer = 0;
    p.playerX = 96;
    // Two rows above the field; the first StepPlayer clamps this to 0.
    p.playerY = -48;
    GenerateStage(g.field, 0);
    PlaceStartArea(g.field);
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
    ClearBursts(g);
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
    g.end = GameGoesOn;
}

void TakeFrameEvents(Game& g, const FrameInput& frame) {
    PlayState& p = g.play;
    for (int i = 0; i < frame.eventCount; ++i) {
        const FrameEvent& e = frame.events[i];
        // Two START events in one frame cancel out, whereas focus loss sets the pause outright.
        if (e.button == JoyButtonStart && p.gameOver == 0) p.paused = 1 - p.paused;
        if (e.other == PlatformEventFocusLost && p.gameOver == 0) p.paused = 1;
    }
}

int GameFrameReadsDevices(const Game& g) {
    return g.play.gameOver || PlayerReadsControls(g);
}

int StepGameFrame(Game& g, const FrameInput& frame) {
    PlayState& p = g.play;
    // Restarted on each frame at this height, so the time PassStage reads begins when the player
    // leaves it.
    if (p.playerY == 96) ResetGameClock(gameClock, settings.defaultFps);
    UpdateJoinMasks(g.field);
    TakeFrameEvents(g, frame);
    if (frame.quit) return 0;
    if (p.stageMessageOn && ++p.stageMessageFrames > StageMessageFrames) p.stageMessageOn = 0;
    if (p.airLossNotice && ++p.airLossNoticeFrames > AirLossNoticeFrames) p.airLossNotice = 0;
    if (p.gameOver) {
        // START pins the counter at 250; the first frame without it counts 251 and ends the game.
        if (frame.controls[InputStart]) {
            p.gameOverFrames = GameOverFrames;
        } else if (++p.gameOverFrames > GameOverFrames) {
            g.end = GameLost;
            return 0;
        }
    }
    if (p.goalReached && ++p.goalFrames > GoalFrames) {
        g.end = GameWon;
        return 0;
    }
    StepPlayer(g, frame);
    UpdateAirAndScore(g);
    // Skipped after a loss, since LoseGame would zero gameOverFrames again each frame and the
    // ending would never come.
    if (!p.gameOver && !p.goalReached) CheckPlayerCell(g);
    return 1;
}
