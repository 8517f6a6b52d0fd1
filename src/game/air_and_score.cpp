#include "game/air_and_score.h"

#include <climits>
#include <cstdio>

#include "assets/slots.h"
#include "field/field.h"
#include "field/game_state.h"
#include "field/stage.h"
#include "field/start_area.h"
#include "frame/pacing.h"
#include "settings/settings.h"
#include "sound/effects.h"

namespace {

constexpr int LandingHeight = 96;  // playerY standing on the first blocks of a stage
constexpr int StunFrames = 60;

// Neither open space nor a block on its way out.
bool Solid(const Cell& cell) {
    return cell.kind != KindEmpty && cell.kind != KindAirCapsule && cell.state != StateVanishing &&
           cell.state != StateVanished;
}

void LoseGame(PlayState& p) {
    p.speedX = 0;
    p.gameOver = 1;
    p.gameOverFrames = 0;
    PlaySoundEffect(gameOverSound);
}

void Bump(PlayState& p, int stunSprite) {
    p.stunSprite = stunSprite;
    PlaySoundEffect(bumpSound);
    p.stunTimer = StunFrames;
}

}  // namespace

void UpdateAirAndScore(Game& g) {
    PlayState& p = g.play;
    // No air is lost during the drop into a stage. Counted in 64 bits: with an
    // airWait of INT_MAX the count must still pass it rather than wrap.
    long long counter = p.airCounter;
    if (p.playerY > LandingHeight - 1) counter += 1;
    if (counter > p.airWait) {
        counter = 0;
        p.air -= 1;
    }
    p.airCounter = static_cast<int>(counter);
    if (p.airRefill > 0) {
        p.air += 1;
        p.airRefill -= 1;
    }
    if (p.air <= 0)
        p.air = 0;
    else if (p.air > 99)
        p.air = 100;

    if (p.scoreStep > 0) {
        if (p.scoreStep < p.pendingScore) {
            p.pendingScore -= p.scoreStep;
            p.score += p.scoreStep;
        } else {
            p.score += p.pendingScore;
            p.pendingScore = 0;
            p.scoreStep = 0;
        }
    }
}

int CheckPlayerCell(Game& g) {
    PlayState& p = g.play;
    Field& f = g.field;
    int xr = p.playerX % CellSize;
    int yr = p.playerY % CellSize;
    int c = p.playerX / CellSize + (xr > 11 ? 1 : 0);
    int r = p.playerY / CellSize + (yr > 11 ? 1 : 0);
    Cell& own = CellAt(f, c, r);

    if (own.kind == KindAirCapsule && own.offsetY <= 11) {
        int n = p.capsulesTaken + 1;
        p.scoreStep += 1 + n / 2;
        p.airRefill += 22;
        p.pendingScore += 10 * n;
        own.state = StateStill;
        own.removedByPlayer = 1;
        own.kind = KindEmpty;
        p.capsulesTaken = n;
        PlaySoundEffect(airSound);
    } else if (own.kind == KindEmpty || own.state == StateVanishing || own.state == StateVanished) {
        // Standing exactly half over the left column: a block arriving there
        // crushes the player, judged by the player's own cell's offset.
        if (c > 0 && xr == 12 && Solid(CellAt(f, c - 1, r)) && own.offsetY <= 11) {
            LoseGame(p);
            return 1;
        }
    } else if (own.offsetY <= 11) {
        LoseGame(p);
        return 1;
    }

    if (p.air == 0) {
        LoseGame(p);
        return 1;
    }

    if (yr == 0) {
        if (xr <= 10 && c <= 7 && Solid(CellAt(f, c + 1, r))) {
            p.playerX = c * CellSize;
            if (xr > 6) Bump(p, p.facing == FacingLeft ? StunLeftBehindSlot : StunRightFrontSlot);
        } else if (xr > 13 && c > 0 && Solid(CellAt(f, c - 1, r))) {
            p.playerX = c * CellSize;
            if (xr <= 17) Bump(p, p.facing == FacingLeft ? StunLeftFrontSlot : StunRightBehindSlot);
        }
    }
    return 0;
}

void PassStage(Game& g) {
    PlayState& p = g.play;
    BurstAroundPlayer(g);
    p.stage += 1;
    if (p.stage > 9) {
        p.goalReached = 1;
        p.goalFrames = 0;
    }
    GenerateStage(g.field, p.stage);
    unsigned t = gameClock.elapsedMs;
    p.playerY = -48;
    // Held at the ends of an int: a huge AIR_DOWN_SPEED or AIR_DECREASE_WAIT
    // only makes the air run out at once, or never.
    const long long airWait = static_cast<long long>(p.airWait) - settings.airDownSpeed;
    p.airWait = static_cast<int>(airWait > INT_MAX ? INT_MAX : airWait < INT_MIN ? INT_MIN : airWait);
    p.scoreStep += 5 * p.stage;
    p.pendingScore += 100 * p.stage;
    p.totalTime += static_cast<int>(t / 10);
    p.fallFrames = 20;
    p.climbing = 0;
    p.airCounter = 0;
    snprintf(p.stageMessage, sizeof p.stageMessage, "%2d00m Passing %02u'%02u'%02u", p.stage, t / 60000,
             (t / 1000) % 60, (t / 10) % 100);
    p.stageMessageOn = 1;
    p.stageMessageFrames = 0;
    ResetGameClock(gameClock, settings.defaultFps);
}

void StepLowAirWarning(Game& g) {
    PlayState& p = g.play;
    p.hudBlinkCounter = p.hudBlinkCounter < HudBlinkWrap - 1 ? p.hudBlinkCounter + 1 : 0;
    if (p.air == 20) PlaySoundEffect(lowAirSound);
}
