#include "field/breaking.h"

#include "field/field.h"
#include "field/game_state.h"
#include "field/support.h"
#include "sound/effects.h"

#include <climits>

namespace {

constexpr int HitsToBreak = 5;
constexpr int HardBlockAirCost = 20;
constexpr int PlayerVanishTime = 8;

// The dug group's visited marks, started again by each dig.
PassMarks dug;
int dugStack[CellCount];

// The dug group starts vanishing: cells of its kind joined through side
// neighbours, falling blocks neither joining nor connecting it.
void MarkDug(Field& f, int column, int row) {
    NewPass(dug);
    Cell* cells = &f.cells[0][0];
    const int kind = CellAt(f, column, row).kind;
    int depth = 0;
    auto enter = [&](int at) {
        const Cell& cell = cells[at];
        if (Marked(dug, at) || cell.kind != kind || cell.state == StateFalling) return;
        Mark(dug, at);
        dugStack[depth++] = at;
    };
    enter(column * FieldRows + row);
    while (depth > 0) {
        const int at = dugStack[--depth];
        Cell& cell = cells[at];
        cell.state = StateVanishing;
        cell.vanishTimer = PlayerVanishTime;
        cell.removedByPlayer = 1;
        if (kind == KindAirCapsule) continue;
        const int c = at / FieldRows, r = at % FieldRows;
        if (c > 0) enter(at - FieldRows);
        if (c < FieldColumns - 1) enter(at + FieldRows);
        if (r > 0) enter(at - 1);
        if (r < FieldRows - 1) enter(at + 1);
    }
}

void ScorePoint(PlayState& p) {
    p.pendingScore += 1;
    p.scoreStep += 1;
}

void CountBlockDug(PlayState& p) {
    if (p.blocksDug < INT_MAX) ++p.blocksDug;
}

// DigCell without the watch of the tests.
void Dig(Game& g, int column, int row) {
    PlayState& p = g.play;
    Cell& cell = CellAt(g.field, column, row);
    if (cell.kind == KindHard) {
        PlaySoundEffect(hardHitSound);
        cell.hitCount += 1;
        if (cell.hitCount < HitsToBreak) return;
        // The fifth hit breaks the block on its own, whatever joins it.
        cell.state = StateVanishing;
        cell.vanishTimer = PlayerVanishTime;
        cell.removedByPlayer = 1;
        p.air -= HardBlockAirCost;
        CountBlockDug(p);
        ScorePoint(p);
        p.airLossNoticeFrames = 0;
        p.airLossNotice = 1;
        return;
    }
    BreakGroup(g, column, row);
    ScorePoint(p);
}

}  // namespace

void DigCell(Game& g, int column, int row) {
    if (fieldPassWatch) fieldPassWatch(PassDigCell, column, row, 0);
    Dig(g, column, row);
    if (fieldPassWatch) fieldPassWatch(PassDigCell, column, row, 1);
}

void BreakGroup(Game& g, int column, int row) {
    Cell& cell = CellAt(g.field, column, row);
    if (cell.kind == KindAirCapsule || cell.state == StateVanishing) return;
    MarkDug(g.field, column, row);
    CountBlockDug(g.play);
    PlaySoundEffect(digSound);
}
