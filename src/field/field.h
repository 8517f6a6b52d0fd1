#pragma once
// The shaft: one fixed grid of 9 columns by 110 rows, row 0 at the top,
// rebuilt in place for every stage and never resized or scrolled.

#include <cassert>
#include <cstdint>
#include <cstring>

constexpr int FieldColumns = 9;
constexpr int FieldRows = 110;
constexpr int CellSize = 24;

enum CellKind : int32_t {
    KindColour0 = 0,
    KindColour1 = 1,
    KindColour2 = 2,
    KindColour3 = 3,
    KindCheckpoint = 4,
    KindHard = 5,
    KindAirCapsule = 20,
    KindEmpty = 100,
};

enum CellState : int32_t {
    StateStill = 0,
    StateFalling = 1,
    StateShaking = 2,
    StateVanishing = 3,
    StateLanded = 4,
    StateVanished = 6,
};

// Eleven plain fields; a block that moves down takes all of them along. Each
// is as narrow as what the rules put in it allows, laid out so that the
// record has no padding: 16 bytes, so the 990 cells fit the handheld's 16 KB
// data cache, which the passes stream through several times a frame.
struct Cell {
    int8_t state;             // a CellState, meaningful while kind is not KindEmpty
    int8_t kind;              // a CellKind
    int16_t offsetY;          // while falling: pixels above its cell it is drawn (18, 12, 6, 0)
    int16_t shakeTimer;       // while shaking: frames before it drops a row
    int8_t searchMark;        // first visited mark of the group fills
    int8_t applyMark;         // second visited mark, for fills over an already marked group
    int8_t settledMark;       // the support pass has settled this cell's group
    int8_t hitCount;          // hits a hard block has taken, 0 to 4
    int16_t joinMask;         // same-kind neighbours for drawing: 1 right, 2 above, 4 left, 8 below
    int16_t vanishTimer;      // while vanishing: frames of animation left
    int16_t removedByPlayer;  // 1 when the player removed this cell's block; stays after it empties
};
static_assert(sizeof(Cell) == 16, "a cell is 16 bytes, without padding");

// Column-major: each column is a contiguous run of FieldRows cells.
struct Field {
    Cell cells[FieldColumns][FieldRows];
};

// Cells of the grid, which the passes also index as one column-major run:
// cell `at` is column at / FieldRows, row at % FieldRows.
constexpr int CellCount = FieldColumns * FieldRows;

// Visited marks of a fill that need no clearing between passes: a cell
// counts as marked in the current pass when its entry holds the pass's
// stamp; only when the stamp comes round again is the field cleared.
struct PassMarks {
    uint16_t stamp;
    uint16_t marks[CellCount];
};

inline void NewPass(PassMarks& m) {
    if (++m.stamp == 0) {
        memset(m.marks, 0, sizeof m.marks);
        m.stamp = 1;
    }
}
inline bool Marked(const PassMarks& m, int at) {
    return m.marks[at] == m.stamp;
}
inline void Mark(PassMarks& m, int at) {
    m.marks[at] = m.stamp;
}

inline bool InField(int column, int row) {
    return column >= 0 && column < FieldColumns && row >= 0 && row < FieldRows;
}

// Callers keep column in 0..8 and row in 0..109; debug builds check it, since
// a stray index lands inside the grid where no sanitizer would see it.
inline Cell& CellAt(Field& f, int column, int row) {
    assert(InField(column, row));
    return f.cells[column][row];
}
inline const Cell& CellAt(const Field& f, int column, int row) {
    assert(InField(column, row));
    return f.cells[column][row];
}
