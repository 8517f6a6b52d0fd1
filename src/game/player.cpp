#include "game/player.h"

#include "field/breaking.h"
#include "field/field.h"
#include "field/game_state.h"
#include "field/support.h"
#include "game/air_and_score.h"
#include "input/frame_input.h"
#include "settings/settings.h"
#include "sound/effects.h"

#include <climits>

namespace {

constexpr int WalkSpeed = 4;
constexpr int FallSpeed = 6;
constexpr int ClimbSpeed = -6;
constexpr int ClimbShift = 14;  // how far a finished climb moves the player onto the block

// The player may pass through an open cell, a capsule or a block on its way out.
bool Open(const Cell& cell) {
    return cell.kind == KindEmpty || cell.kind == KindAirCapsule || cell.state == StateVanishing;
}

// One step of a climb under way: up to the next row boundary, then onto the block.
void ContinueClimb(PlayState& p) {
    p.playerY += p.speedY;
    if (p.playerY < 0) {
        p.playerY = 0;
    } else if (p.playerY % CellSize != 0) {
        p.speedY = ClimbSpeed;
        return;
    }
    p.playerX += p.speedX > 0 ? ClimbShift : -ClimbShift;
    p.climbPush = 0;
    p.climbing = 0;
}

// Stops the player at a wall, or pushes against a block it can climb.
void WallsAndClimbing(Game& g, int row) {
    PlayState& p = g.play;
    const Field& f = g.field;
    int target = p.playerX / CellSize + (p.speedX > 0 ? 1 : -1);
    // Above the field (the first step of a game) there is nothing to climb.
    if (target < 0 || target >= FieldColumns || row < 0 || row >= FieldRows) {
        p.speedX = 0;
        return;
    }
    if (Open(CellAt(f, target, row))) return;
    bool climbable = false;
    if (row > 0) {
        const Cell& above = CellAt(f, p.playerX / CellSize, row - 1);
        const Cell& diagonal = CellAt(f, target, row - 1);
        climbable = above.kind == KindEmpty && above.state != StateVanishing &&
                    (diagonal.kind == KindEmpty || diagonal.kind == KindAirCapsule);
    }
    if (!climbable) {
        p.speedX = 0;
        return;
    }
    // In 64 bits, so that any CLIMB_WAIT the settings file can hold keeps its
    // meaning: a huge one never climbs instead of wrapping into climbing at once.
    const long long limit = 4LL * settings.climbWait;
    const long long push = static_cast<long long>(p.climbPush) + p.speedX;
    p.climbPush = static_cast<int>(push > INT_MAX ? INT_MAX : push < INT_MIN ? INT_MIN : push);
    if (push > limit || push < -limit) {
        p.climbing = 1;
        p.speedY = ClimbSpeed;
    } else {
        p.speedX = 0;  // pushing against the block without moving
    }
}

void Dig(Game& g, int row) {
    PlayState& p = g.play;
    int column = PlayerColumn(g);
    int targetColumn = column, targetRow = row;
    switch (p.facing) {
    case FacingDown: targetRow = row + 1; break;
    case FacingUp: targetRow = row - 1; break;
    case FacingRight: targetColumn = column + 1; break;
    case FacingLeft: targetColumn = column - 1; break;
    }
    if (!InField(targetColumn, targetRow)) return;
    const Cell& target = CellAt(g.field, targetColumn, targetRow);
    if (target.kind == KindEmpty || target.state == StateFalling || target.state == StateVanishing) return;
    if (target.kind == KindCheckpoint) {
        PassStage(g);
        PlaySoundEffect(checkpointSound);
    } else {
        DigCell(g, targetColumn, targetRow);
        p.climbPush = 0;
    }
}

}  // namespace

int PlayerColumn(const Game& g) {
    return g.play.playerX / CellSize + (g.play.playerX % CellSize > 11 ? 1 : 0);
}

int PlayerReadsControls(const Game& g) {
    const PlayState& p = g.play;
    return !p.climbing && !p.gameOver && !p.goalReached && p.stunTimer == 0;
}

void StepPlayer(Game& g, const FrameInput& frame) {
    PlayState& p = g.play;
    Field& f = g.field;
    RemoveVanished(f);
    CheckLandedGroups(f);

    if (p.digAnim != 0 && ++p.digAnim > 8) p.digAnim = 0;

    // The field's support and motion pause while a climb is under way.
    if (p.climbing) {
        ContinueClimb(p);
        return;
    }

    p.speedX = 0;
    p.speedY = 0;
    bool digRequest = false;

    // Stunned, lost or won, the player holds nothing.
    static const int released[InputCount] = {};
    const int suppress = p.gameOver || p.goalReached || p.stunTimer != 0;
    const int* in = suppress ? released : frame.controls;
    if (in[InputUp]) p.facing = FacingUp;
    if (in[InputDown]) p.facing = FacingDown;
    if (in[InputRight]) {
        p.facing = FacingRight;
        p.speedX = WalkSpeed;
    }
    if (in[InputLeft]) {
        p.facing = FacingLeft;
        p.speedX = -WalkSpeed;
    }

    if (in[InputB] || in[InputX]) {
        if (p.playerY % CellSize != 0) {
            p.digLatch = 0;  // between rows the press is lost
        } else if (!p.digLatch) {
            p.digLatch = 1;
            p.digAnim = 1;
            digRequest = true;
        }
    } else {
        p.digLatch = 0;
    }

    if (p.speedX == 0) p.climbPush = 0;
    if (p.stunTimer > 0) p.stunTimer -= 1;

    int column = PlayerColumn(g);
    int row = p.playerY / CellSize;

    if (p.playerY % CellSize == 0 && p.playerY >= 0) {
        // Below the lowest row there is nothing to fall into.
        bool open = row + 1 < FieldRows && (CellAt(f, column, row + 1).kind == KindEmpty ||
                                            CellAt(f, column, row + 1).kind == KindAirCapsule ||
                                            CellAt(f, column, row + 1).state == StateVanishing);
        if (open) {
            p.stunTimer = 0;
            p.speedY = FallSpeed;
            p.playerX = column * CellSize;  // snap to the nearest column
            p.speedX = 0;
            digRequest = false;
        }
    } else if (p.playerY % CellSize != 0) {
        p.stunTimer = 0;
        p.speedY = FallSpeed;
        p.speedX = 0;
        digRequest = false;
    }

    int xr = p.playerX % CellSize;
    // Sideways digs need the player within 5 px of a column boundary.
    if (xr >= 6 && xr <= 17 && (p.facing == FacingLeft || p.facing == FacingRight)) digRequest = false;

    if (p.speedX != 0 && xr == 0) WallsAndClimbing(g, row);

    if (digRequest) Dig(g, p.playerY / CellSize);

    if (p.playerY < 0) p.speedY = 1;
    p.walkFrames = p.speedX != 0 ? p.walkFrames + 1 : 0;
    if (!p.climbing) p.playerX += p.speedX;
    p.fallFrames = p.speedY > 0 ? p.fallFrames + 1 : 0;
    p.playerY += p.speedY;
    if (p.playerX < 0) p.playerX = 0;
    // After a climb the player is off its column and walls are not tested,
    // so the shaft's right side is held here.
    if (p.playerX > PlayerMaxX) p.playerX = PlayerMaxX;
    if (p.playerY < 0) p.playerY = 0;

    UpdateSupport(f);
    UpdateCells(f);
}
