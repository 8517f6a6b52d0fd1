#include "field/groups.h"

#include "field/field.h"

namespace {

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

// Cells waiting to be spread from. Each is marked as it is pushed, so no
// cell is pushed twice and the stack never holds more than the field.
int fillStack[FieldColumns * FieldRows];

// Marks a cell the fill may enter and pushes it: the kind and the mark are
// tested before the step, not after it.
inline void Enter(const Fill& fill, int column, int row, int& depth) {
    Cell& cell = CellAt(column, row);
    int8_t& mark = MarkOf(fill.type, cell);
    if (mark || cell.kind != fill.kind) return;
    if (fill.type == FillDug && cell.state == StateFalling) return;
    mark = 1;
    fillStack[depth++] = column * FieldRows + row;
}

// The members reached, and what is done to them, do not depend on the order
// in which the neighbours are visited.
void Run(const Fill& fill, int column, int row) {
    int depth = 0;
    Enter(fill, column, row, depth);
    while (depth > 0) {
        const int at = fillStack[--depth];
        const int c = at / FieldRows, r = at % FieldRows;
        Cell& cell = CellAt(c, r);
        if (Stops(fill.type, cell)) continue;
        Apply(fill, c, r, cell);
        // An air capsule is always a group of its own.
        if (fill.kind == KindAirCapsule) continue;
        if (c > 0) Enter(fill, c - 1, r, depth);
        if (c < FieldColumns - 1) Enter(fill, c + 1, r, depth);
        if (r > 0) Enter(fill, c, r - 1, depth);
        if (r < FieldRows - 1) Enter(fill, c, r + 1, depth);
    }
}

}  // namespace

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
