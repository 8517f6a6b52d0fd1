#include "field/join_masks.h"

#include "field/field.h"

#include <cstring>

namespace {

bool JoinsByKind(int kind) {
    return static_cast<unsigned>(kind) <= KindCheckpoint ||
           (kind != KindHard && kind != KindAirCapsule && kind != KindEmpty);
}

// A block on the move (falling, shaking, vanishing) keeps the tile of its last resting frame.
bool AtRest(int state) {
    return static_cast<unsigned>(state - StateFalling) > StateVanishing - StateFalling;
}

int JoinMaskOf(int column, int row) {
    const int kind = field.cells[column][row].kind;
    return (column > 0 && field.cells[column - 1][row].kind == kind ? 4 : 0) |
           (column < FieldColumns - 1 && field.cells[column + 1][row].kind == kind ? 1 : 0) |
           (row > 0 && field.cells[column][row - 1].kind == kind ? 2 : 0) |
           (row < FieldRows - 1 && field.cells[column][row + 1].kind == kind ? 8 : 0);
}

// The cells as the last pass left them, masks worked out: a mask depends on
// nothing else, so only the cells around a cell that differs from this in
// kind, mask or being at rest need their masks worked out again.
Cell leftAs[FieldColumns][FieldRows];
bool passMade = false;

// Cells whose masks are to be worked out again in this pass.
unsigned char stale[FieldColumns][FieldRows];

}  // namespace

void UpdateJoinMasks() {
    // A column whose cells are byte for byte as the last pass left them holds
    // no cell that differs from what that pass saw, so it is passed over.
    bool any = false;
    bool changed[FieldColumns] = {};
    bool looked[FieldColumns] = {};
    for (int column = 0; column < FieldColumns; ++column) {
        if (passMade && memcmp(field.cells[column], leftAs[column], sizeof leftAs[column]) == 0) continue;
        looked[column] = true;
        // Then what changed: a cell that differs from what the last pass saw
        // makes its own mask and its four neighbours' stale.
        for (int row = 0; row < FieldRows; ++row) {
            const Cell& cell = field.cells[column][row];
            const Cell& was = leftAs[column][row];
            if (passMade && was.kind == cell.kind && was.joinMask == cell.joinMask &&
                AtRest(was.state) == AtRest(cell.state))
                continue;
            any = true;
            changed[column] = true;
            stale[column][row] = 1;
            if (column > 0) stale[column - 1][row] = 1;
            if (column < FieldColumns - 1) stale[column + 1][row] = 1;
            if (row > 0) stale[column][row - 1] = 1;
            if (row < FieldRows - 1) stale[column][row + 1] = 1;
        }
    }
    passMade = true;
    for (int column = 0; column < FieldColumns; ++column) {
        // Stale marks reach one column to either side of a change.
        const bool near = any && (changed[column] || (column > 0 && changed[column - 1]) ||
                                  (column < FieldColumns - 1 && changed[column + 1]));
        if (near) {
            for (int row = 0; row < FieldRows; ++row) {
                if (!stale[column][row]) continue;
                stale[column][row] = 0;
                Cell& cell = field.cells[column][row];
                if (JoinsByKind(cell.kind) && AtRest(cell.state)) cell.joinMask = JoinMaskOf(column, row);
            }
        }
        if (near || looked[column]) memcpy(leftAs[column], field.cells[column], sizeof leftAs[column]);
    }
}
