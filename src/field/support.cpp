#include "field/support.h"

#include "field/field.h"
#include "field/groups.h"
#include "sound/effects.h"

namespace {

// Rows the support and match passes decide; row 0 and rows 106..109 never move.
constexpr int TopDecidedRow = 1;
constexpr int BottomDecidedRow = 105;

constexpr int PlayerRemovedShake = 72;

}  // namespace

void RemoveVanished() {
    for (auto& column : field.cells) {
        for (Cell& cell : column) {
            if (cell.state == StateVanished) {
                cell.state = StateStill;
                cell.kind = KindEmpty;
            }
            cell.searchMark = 0;
            cell.applyMark = 0;
            cell.settledMark = 0;
        }
    }
}

void CheckLandedGroups() {
    // The marks RemoveVanished cleared stay set between groups, so each group
    // is counted once, from its first cell in scan order.
    for (int row = BottomDecidedRow; row >= TopDecidedRow; --row) {
        for (int column = 0; column < FieldColumns; ++column) {
            const Cell& cell = CellAt(column, row);
            if (cell.searchMark || cell.kind == KindAirCapsule || cell.kind == KindEmpty ||
                cell.state == StateFalling)
                continue;
            int hasLanded = 0, count = 0;
            CountLandedGroup(column, row, cell.kind, hasLanded, count);
            if (hasLanded == 1 && count >= 4) {
                VanishLandedGroup(column, row, cell.kind);
                PlaySoundEffect(vanishSound);
            }
        }
    }
}

void UpdateSupport() {
    // Phase 1: who rests and who shakes.
    ClearAllMarks();
    for (int row = BottomDecidedRow; row >= TopDecidedRow; --row) {
        for (int column = 0; column < FieldColumns; ++column) {
            Cell& cell = CellAt(column, row);
            if (cell.kind == KindEmpty || cell.state == StateVanishing || cell.state == StateFalling ||
                cell.state == StateVanished || cell.settledMark)
                continue;
            const Cell& below = CellAt(column, row + 1);
            if (below.kind == KindEmpty) {
                if (cell.state == StateStill) {
                    cell.shakeTimer = below.removedByPlayer == 1 ? PlayerRemovedShake : 0;
                    cell.state = StateShaking;
                } else if (cell.state == StateLanded) {
                    cell.shakeTimer = 0;  // a falling block keeps falling
                    cell.state = StateShaking;
                }
            } else if (below.state == StateShaking) {
                cell.state = StateShaking;
                cell.shakeTimer = below.shakeTimer;
            } else if (below.state == StateVanishing || below.state == StateLanded ||
                       below.state == StateVanished) {
                if (cell.state == StateLanded) SettleLandedGroup(column, row, cell.kind);
                else SettleGroup(column, row, cell.kind);
            } else {
                SettleGroup(column, row, cell.kind);
            }
        }
    }

    // Phase 2: one shake time per shaking group, so it drops as one.
    ClearAllMarks();
    for (int row = BottomDecidedRow; row >= TopDecidedRow; --row) {
        for (int column = 0; column < FieldColumns; ++column) {
            const Cell& cell = CellAt(column, row);
            if (cell.searchMark || cell.kind == KindEmpty || cell.state != StateShaking) continue;
            int maxTimer = cell.shakeTimer;
            MeasureShakingGroup(column, row, cell.kind, maxTimer);
            SetGroupShakeTimer(column, row, cell.kind, maxTimer);
        }
    }
}

void UpdateCells() {
    // Bottom up, so a dropped block is not handled twice and a stack with one
    // shake time drops together, the lowest first.
    for (int row = FieldRows - 1; row >= 0; --row) {
        for (int column = 0; column < FieldColumns; ++column) {
            Cell& cell = CellAt(column, row);
            if (cell.kind == KindEmpty) continue;
            switch (cell.state) {
            case StateShaking: {
                cell.shakeTimer -= 1;
                if (cell.shakeTimer > 0) break;
                cell.shakeTimer = 0;
                // Only rows 1..105 ever shake, so the cell below exists. A
                // block never drops onto another: it waits, still shaking,
                // until the cell below is empty.
                if (row + 1 >= FieldRows) break;
                Cell& below = CellAt(column, row + 1);
                if (below.kind != KindEmpty) break;
                below = cell;
                below.offsetY = 18;
                below.state = StateFalling;
                cell.kind = KindEmpty;
                cell.state = StateStill;
                break;
            }
            case StateVanishing:
                cell.vanishTimer -= 1;
                if (cell.vanishTimer <= 0) cell.state = StateVanished;
                break;
            case StateFalling:
                cell.offsetY -= 6;
                if (cell.offsetY <= 5) {
                    cell.offsetY = 0;
                    cell.shakeTimer = 1;
                    cell.state = StateLanded;
                }
                break;
            default:
                break;
            }
        }
    }
}
