#include "field/breaking.h"

#include "field/field.h"
#include "field/groups.h"
#include "field/support.h"
#include "field/play_state.h"
#include "sound/effects.h"

namespace {

constexpr int HitsToBreak = 5;
constexpr int HardBlockAirCost = 20;
constexpr int PlayerVanishTime = 8;

void ScorePoint() {
    playState.pendingScore += 1;
    playState.scoreStep += 1;
}

// DigCell without the watch of the tests.
void Dig(int column, int row) {
    ClearMarks();
    Cell& cell = CellAt(column, row);
    if (cell.kind == KindHard) {
        PlaySoundEffect(hardHitSound);
        cell.hitCount += 1;
        if (cell.hitCount < HitsToBreak) return;
        // The fifth hit breaks the block on its own, whatever joins it.
        cell.state = StateVanishing;
        cell.vanishTimer = PlayerVanishTime;
        cell.removedByPlayer = 1;
        playState.air -= HardBlockAirCost;
        ScorePoint();
        playState.airLossNoticeFrames = 0;
        playState.airLossNotice = 1;
        return;
    }
    BreakGroup(column, row);
    ScorePoint();
}

}  // namespace

void DigCell(int column, int row) {
    if (fieldPassWatch) fieldPassWatch(PassDigCell, column, row, 0);
    Dig(column, row);
    if (fieldPassWatch) fieldPassWatch(PassDigCell, column, row, 1);
}

void BreakGroup(int column, int row) {
    ClearMarks();
    Cell& cell = CellAt(column, row);
    if (cell.kind == KindAirCapsule || cell.state == StateVanishing) return;
    MarkDugGroup(column, row, cell.kind);
    PlaySoundEffect(digSound);
}
