// The field passes as they were first written: whole-field mark clearing,
// recursive fills, every group of the field flooded every frame. Slow, but
// plainly the rules; the game's faster passes are compared against these
// cell for cell (see field_oracle_test.cpp). Keep them as they are.

#include "field_oracle.h"
#include "field/game_state.h"
#include "field/join_masks.h"

#include "field/field.h"
#include "field/play_state.h"
#include "sound/effects.h"

#include <climits>

namespace oracle {

namespace literal {

// The seven fills are one four-neighbour flood fill that differs only in its
// mark, the states that stop it and what it does to each member.
enum FillType {
    FillDug,
    FillSettle,
    FillSettleLanded,
    FillCount,
    FillVanishLanded,
    FillMeasure,
    FillSetTimer,
};

struct Fill {
    FillType type;
    int kind;
    int* hasLanded;
    int* count;
    int* maxTimer;
    int value;
};

int8_t& MarkOf(FillType type, Cell& cell) {
    return (type == FillVanishLanded || type == FillSetTimer) ? cell.applyMark : cell.searchMark;
}

// Tested after marking: the cell stays marked but is neither changed nor spread from.
bool Stops(FillType type, const Cell& cell) {
    switch (type) {
    case FillDug: return false;  // its falling test comes before marking
    case FillSettle:
    case FillSettleLanded:
        return cell.state == StateFalling || cell.state == StateVanishing || cell.state == StateVanished;
    case FillCount: return cell.state == StateFalling;
    case FillVanishLanded:
        return cell.state == StateFalling ||
               ((cell.state == StateVanishing || cell.state == StateVanished) && cell.vanishTimer <= 7);
    case FillMeasure: return cell.state == StateFalling || cell.state == StateVanishing;
    case FillSetTimer: return cell.state != StateShaking;
    }
    return true;
}

void Apply(const Fill& fill, int column, int row, Cell& cell) {
    switch (fill.type) {
    case FillDug:
        cell.state = StateVanishing;
        cell.vanishTimer = 8;
        cell.removedByPlayer = 1;
        break;
    case FillSettle:
    case FillSettleLanded:
        cell.settledMark = 1;
        cell.state = fill.type == FillSettle ? StateStill : StateLanded;
        cell.shakeTimer = 72;
        break;
    case FillCount:
        *fill.count += 1;
        if (cell.state == StateLanded) *fill.hasLanded = 1;
        break;
    case FillVanishLanded:
        cell.removedByPlayer = 0;
        cell.state = StateVanishing;
        cell.vanishTimer = 20;
        cell.offsetY = 0;
        cell.shakeTimer = 0;
        break;
    case FillMeasure: {
        int& maxTimer = *fill.maxTimer;
        if (cell.shakeTimer > maxTimer) maxTimer = cell.shakeTimer;
        if (row + 1 >= FieldRows) break;
        const Cell& below = CellAt(column, row + 1);
        if (below.kind == fill.kind || below.kind == KindEmpty) break;
        if (cell.state == StateShaking && below.state == StateShaking) {
            if (below.shakeTimer > maxTimer) maxTimer = below.shakeTimer;
        } else if (below.removedByPlayer == 1) {
            if (maxTimer < 72) maxTimer = 72;
        }
        break;
    }
    case FillSetTimer: cell.shakeTimer = fill.value; break;
    }
}

// Recursion goes at most as deep as a group is large (990 cells).
void Run(const Fill& fill, int column, int row) {
    Cell& cell = CellAt(column, row);
    int8_t& mark = MarkOf(fill.type, cell);
    if (mark) return;
    if (cell.kind != fill.kind) return;
    if (fill.type == FillDug && cell.state == StateFalling) return;
    mark = 1;
    if (Stops(fill.type, cell)) return;
    Apply(fill, column, row, cell);
    // An air capsule is always a group of its own.
    if (fill.kind == KindAirCapsule) return;
    if (column > 0) Run(fill, column - 1, row);
    if (column < FieldColumns - 1) Run(fill, column + 1, row);
    if (row > 0) Run(fill, column, row - 1);
    if (row < FieldRows - 1) Run(fill, column, row + 1);
}

}  // namespace literal

using namespace literal;

void ClearMarks() {
    for (auto& column : field.cells) {
        for (Cell& cell : column) {
            cell.searchMark = 0;
            cell.settledMark = 0;
        }
    }
}

void ClearAllMarks() {
    for (auto& column : field.cells) {
        for (Cell& cell : column) {
            cell.searchMark = 0;
            cell.applyMark = 0;
            cell.settledMark = 0;
        }
    }
}

void MarkDugGroup(int column, int row, int kind) {
    Run(Fill{FillDug, kind, nullptr, nullptr, nullptr, 0}, column, row);
}

void SettleGroup(int column, int row, int kind) {
    Run(Fill{FillSettle, kind, nullptr, nullptr, nullptr, 0}, column, row);
}

void SettleLandedGroup(int column, int row, int kind) {
    Run(Fill{FillSettleLanded, kind, nullptr, nullptr, nullptr, 0}, column, row);
}

void CountLandedGroup(int column, int row, int kind, int& hasLanded, int& count) {
    Run(Fill{FillCount, kind, &hasLanded, &count, nullptr, 0}, column, row);
}

void VanishLandedGroup(int column, int row, int kind) {
    Run(Fill{FillVanishLanded, kind, nullptr, nullptr, nullptr, 0}, column, row);
}

void MeasureShakingGroup(int column, int row, int kind, int& maxTimer) {
    Run(Fill{FillMeasure, kind, nullptr, nullptr, &maxTimer, 0}, column, row);
}

void SetGroupShakeTimer(int column, int row, int kind, int value) {
    Run(Fill{FillSetTimer, kind, nullptr, nullptr, nullptr, value}, column, row);
}

namespace {

bool SameKind(int column, int row, int kind) {
    return InField(column, row) && CellAt(column, row).kind == kind;
}

}  // namespace

void UpdateJoinMasks() {
    for (int column = 0; column < FieldColumns; ++column) {
        for (int row = 0; row < FieldRows; ++row) {
            Cell& cell = CellAt(column, row);
            if (cell.kind == KindHard || cell.kind == KindAirCapsule || cell.kind == KindEmpty) continue;
            // A block on the move keeps the tile of its last resting frame.
            if (cell.state == StateFalling || cell.state == StateShaking || cell.state == StateVanishing)
                continue;
            cell.joinMask = (SameKind(column - 1, row, cell.kind) ? 4 : 0) |
                            (SameKind(column + 1, row, cell.kind) ? 1 : 0) |
                            (SameKind(column, row - 1, cell.kind) ? 2 : 0) |
                            (SameKind(column, row + 1, cell.kind) ? 8 : 0);
        }
    }
}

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
                if (cell.state == StateLanded)
                    SettleLandedGroup(column, row, cell.kind);
                else
                    SettleGroup(column, row, cell.kind);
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
            default: break;
            }
        }
    }
}

namespace dig {

constexpr int HitsToBreak = 5;
constexpr int HardBlockAirCost = 20;
constexpr int PlayerVanishTime = 8;

void ScorePoint() {
    playState.pendingScore += 1;
    playState.scoreStep += 1;
}

// Kept for the statistics.
void CountBlockDug() {
    if (playState.blocksDug < INT_MAX) ++playState.blocksDug;
}

}  // namespace dig

using namespace dig;

void DigCell(int column, int row) {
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
        CountBlockDug();
        ScorePoint();
        playState.airLossNoticeFrames = 0;
        playState.airLossNotice = 1;
        return;
    }
    BreakGroup(column, row);
    ScorePoint();
}

void BreakGroup(int column, int row) {
    ClearMarks();
    Cell& cell = CellAt(column, row);
    if (cell.kind == KindAirCapsule || cell.state == StateVanishing) return;
    MarkDugGroup(column, row, cell.kind);
    CountBlockDug();
    PlaySoundEffect(digSound);
}

}  // namespace oracle
