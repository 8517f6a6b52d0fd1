#include "render/field_view.h"

#include "assets/bitmaps.h"
#include "assets/slots.h"
#include "field/field.h"
#include "field/play_state.h"
#include "field/start_area.h"
#include "platform/display.h"

namespace {

// Tile (column, row) of the 4x4 join sheet for each joinMask: the column by
// the left/right joins, the row by the above/below joins.
constexpr int JoinTiles[16][2] = {
    {0, 0}, {1, 0}, {0, 3}, {1, 3}, {3, 0}, {2, 0}, {3, 3}, {2, 3},
    {0, 1}, {1, 1}, {0, 2}, {1, 2}, {3, 1}, {2, 1}, {3, 2}, {2, 2},
};

constexpr int ShakePattern[16] = {-1, -2, -3, -4, -3, -2, -1, 0, 1, 2, 3, 4, 3, 2, 1, 0};
constexpr int ShakeLimit = 65;  // a block that has just started shaking is drawn still

// Screen y of the top of field row `row`.
int RowScreenY(int row) {
    return CellSize * row - playState.playerY + CameraPlayerY;
}

}  // namespace

int ShakeOffset(int shakeTimer) {
    if (shakeTimer < 0 || shakeTimer > ShakeLimit) return 0;
    return ShakePattern[shakeTimer % 16];
}

void DrawJoinTile(SDL_Surface* sheet, SDL_Surface* target, int joinMask, int x, int y,
                  const KeyedRuns* runs) {
    if (!sheet || !target) return;
    const int* tile = JoinTiles[joinMask & 15];
    SDL_Rect source = {ClampPosition(CellSize * tile[0]), ClampPosition(CellSize * tile[1]), CellSize,
                       CellSize};
    BlitKeyedRuns(runs, sheet, &source, target, x, y);
}

void DrawFieldBackground() {
    // Half the field's speed, repeating every cell.
    int k = (-(playState.playerY >> 1)) % CellSize;
    BlitAt(fieldBackground, screen_back, 0, k);
}

void DrawBlocks() {
    int firstRow = playState.playerY / CellSize - 4;
    for (int row = firstRow; row <= firstRow + 10; ++row) {
        if (row < 0 || row >= FieldRows) continue;
        int y = RowScreenY(row);
        for (int column = 0; column < FieldColumns; ++column) {
            const Cell& cell = CellAt(column, row);
            if (cell.kind == KindEmpty) continue;
            int x = CellSize * column;
            if (cell.state == StateVanishing) {
                CBmpsDraw(charaBitmaps, screen_back, LastVanishSlot - cell.vanishTimer / 4, x, y);
                continue;
            }
            if (cell.state == StateVanished) {
                CBmpsDraw(charaBitmaps, screen_back, LastVanishSlot, x, y);
                continue;
            }
            int blockY = cell.state == StateFalling ? y - cell.offsetY : y;
            if (cell.state == StateShaking) x += ShakeOffset(cell.shakeTimer);
            if (cell.kind == KindHard) {
                CBmpsDraw(blockBitmaps, screen_back, HardBlockSlot + cell.hitCount, x, blockY);
            } else if (cell.kind == KindAirCapsule) {
                CBmpsDraw(blockBitmaps, screen_back, AirCapsuleSlot, x, blockY);
            } else if (blockBitmaps) {
                const int sheet = FirstJoinSheetSlot + cell.kind;
                if (sheet >= 0 && sheet < blockBitmaps->nums)
                    DrawJoinTile(blockBitmaps->surfaces[sheet], screen_back, cell.joinMask, x, blockY,
                                 CBmpsRuns(blockBitmaps, sheet));
            }
        }
    }
}

int PlayerSpriteSlot() {
    const PlayState& p = playState;
    int base;
    switch (p.facing) {
    case FacingDown: base = PoseDownSlot; break;
    case FacingUp: base = PoseUpSlot; break;
    case FacingLeft: base = PoseLeftSlot; break;
    case FacingRight: base = PoseRightSlot; break;
    default: base = 0; break;
    }
    if (p.digAnim == 0 && p.walkFrames > 0) base += PoseWalkOffset + (p.walkFrames / 2) % PoseWalkFrames;
    int slot = p.stunTimer > 0 ? p.stunSprite : base + p.digAnim / 3;
    if (p.fallFrames > 20) slot = FallFirstSlot + (p.fallFrames % 12) / 6;
    if (p.gameOver == 1) slot = p.gameOverFrames <= 30 ? LostFirstSlot : LostSecondSlot;
    return slot;
}

void DrawPlayer() {
    CBmpsDraw(playerBitmaps, screen_back, PlayerSpriteSlot(), playState.playerX - 6, CameraPlayerY - 6);
}

void DrawBursts() {
    for (Burst& burst : bursts) {
        if (!burst.active) continue;
        burst.timer -= 1;
        if (burst.timer <= 0) {
            burst.active = 0;
            continue;
        }
        int y = CellSize * burst.row - playState.playerY;
        // Out of the band around the player's row: gone for good.
        if (y < -119 || y > 223) {
            burst.active = 0;
            continue;
        }
        CBmpsDraw(charaBitmaps, screen_back, LastVanishSlot - burst.timer / 3, CellSize * burst.column,
                  y + CameraPlayerY);
    }
}
