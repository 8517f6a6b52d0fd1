#include "field/join_masks.h"

#include "field/field.h"

#include <cstdint>

namespace {

bool JoinsByKind(int kind) {
    return static_cast<unsigned>(kind) <= KindCheckpoint ||
           (kind != KindHard && kind != KindAirCapsule && kind != KindEmpty);
}

// A block on the move (falling, shaking, vanishing) keeps the tile of its last resting frame.
bool AtRest(int state) {
    return static_cast<unsigned>(state - StateFalling) > StateVanishing - StateFalling;
}

int JoinMaskOf(const Field& f, int column, int row) {
    const int kind = f.cells[column][row].kind;
    return (column > 0 && f.cells[column - 1][row].kind == kind ? 4 : 0) |
           (column < FieldColumns - 1 && f.cells[column + 1][row].kind == kind ? 1 : 0) |
           (row > 0 && f.cells[column][row - 1].kind == kind ? 2 : 0) |
           (row < FieldRows - 1 && f.cells[column][row + 1].kind == kind ? 8 : 0);
}

// What each cell was as the last pass left it, masks worked out, in the three
// things a mask depends on: its kind, its mask and whether it is at rest. A
// mask depends on nothing else, so only the cells around a cell whose key
// differs need their masks worked out again. Keys, not whole cells: a frame
// reads 4 KB of them and the cells' own bytes once, with no copy.
uint32_t leftAs[FieldColumns][FieldRows];
bool passMade = false;

inline uint32_t KeyOf(const Cell& cell) {
    return static_cast<uint8_t>(cell.kind) |
           static_cast<uint32_t>(static_cast<uint16_t>(cell.joinMask)) << 8 |
           static_cast<uint32_t>(AtRest(cell.state)) << 24;
}

// Cells whose masks are to be worked out again in this pass.
unsigned char stale[FieldColumns][FieldRows];

}  // namespace

void UpdateJoinMasks(Field& f) {
    bool any = false;
    bool changed[FieldColumns] = {};
    for (int column = 0; column < FieldColumns; ++column) {
        // A cell that differs from what the last pass saw makes its own mask
        // and its four neighbours' stale.
        const Cell* cells = f.cells[column];
        uint32_t* was = leftAs[column];
        for (int row = 0; row < FieldRows; ++row) {
            const uint32_t key = KeyOf(cells[row]);
            if (passMade && was[row] == key) continue;
            // Kept as it is now; a mask worked out below is kept again.
            was[row] = key;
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
    if (!any) return;
    for (int column = 0; column < FieldColumns; ++column) {
        // Stale marks reach one column to either side of a change.
        const bool near = changed[column] || (column > 0 && changed[column - 1]) ||
                          (column < FieldColumns - 1 && changed[column + 1]);
        if (!near) continue;
        for (int row = 0; row < FieldRows; ++row) {
            if (!stale[column][row]) continue;
            stale[column][row] = 0;
            Cell& cell = f.cells[column][row];
            if (!JoinsByKind(cell.kind) || !AtRest(cell.state)) continue;
            cell.joinMask = JoinMaskOf(f, column, row);
            leftAs[column][row] = KeyOf(cell);
        }
    }
}
