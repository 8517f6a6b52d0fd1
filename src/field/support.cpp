#include "field/support.h"

#include "field/field.h"
#include "sound/effects.h"

#include <cstdint>
#include <cstring>

void (*fieldPassWatch)(int pass, int column, int row, int done) = nullptr;

namespace {

// Rows the support and match passes decide; row 0 and rows 106..109 never move.
constexpr int TopDecidedRow = 1;
constexpr int BottomDecidedRow = 105;

constexpr int PlayerRemovedShake = 72;
constexpr int SettledShake = 72;

// These passes do the work of the straightforward ones (flood every group
// of the field, every frame) by going only where something can change. What
// they do to each cell is exactly what the straightforward passes do; the
// tests compare the two on every frame of whole games.
//
// Visited marks of their own, one set per kind of visit, all started again
// by each pass.
enum Visit { VisitCount, VisitVanish, VisitSettled, VisitHot, VisitMeasure, VisitSetTimer, VisitKinds };
PassMarks visits[VisitKinds];

void NewStamp() {
    for (PassMarks& m : visits) NewPass(m);
}

// The look for an earlier member of a cold group runs several times in one
// pass, each time with marks of its own.
PassMarks probes;

inline int Index(int column, int row) {
    return column * FieldRows + row;
}
inline bool Marked(Visit v, int at) {
    return Marked(visits[v], at);
}
inline void Mark(Visit v, int at) {
    Mark(visits[v], at);
}

// The field the running pass works on, set as each pass begins: the helpers
// below take their cells from here once per call, never per cell. (Passed
// down as an argument instead, the pointer held in a register across the
// helpers' calls costs the handheld more than this one load per call.)
Field* passField = nullptr;

// The grid as one run of cells: column-major, so cell `at` is column
// at / FieldRows, row at % FieldRows, and the cell below is at + 1.
inline Cell* Cells() {
    return &passField->cells[0][0];
}

// Each cell's row and its four neighbours (left, right, above, below; the
// cell itself where the field ends, which every fill has marked already),
// worked out once so that the fills never divide.
struct Grid {
    uint8_t row[CellCount];
    int16_t around[CellCount][4];
    Grid() {
        for (int at = 0; at < CellCount; ++at) {
            const int c = at / FieldRows, r = at % FieldRows;
            row[at] = static_cast<uint8_t>(r);
            around[at][0] = static_cast<int16_t>(c > 0 ? at - FieldRows : at);
            around[at][1] = static_cast<int16_t>(c < FieldColumns - 1 ? at + FieldRows : at);
            around[at][2] = static_cast<int16_t>(r > 0 ? at - 1 : at);
            around[at][3] = static_cast<int16_t>(r < FieldRows - 1 ? at + 1 : at);
        }
    }
};
const Grid grid;

// Scan order of the support and match passes: bottom row first, then left to right.
inline bool ScannedBefore(int a, int b) {
    const int ra = grid.row[a], rb = grid.row[b];
    return ra != rb ? ra > rb : a < b;
}
inline bool Decided(int at) {
    const int r = grid.row[at];
    return r >= TopDecidedRow && r <= BottomDecidedRow;
}

int fillStack[CellCount];
int members[CellCount];

inline bool Spreadable(const Cell& cell) {
    // Not StateFalling (1), StateVanishing (3) or StateVanished (6).
    const unsigned state = static_cast<unsigned>(cell.state);
    return state > 6 || !((1u << state) & 0x4Au);
}

// Collects the group of `start` into out[0 .. count): cells of its kind
// joined through cells that `through` lets in, each marked with v. An air
// capsule is a group of its own. Returns the count.
template <typename Through>
int Collect(Visit v, int start, Through through, int* out = members) {
    Cell* cells = Cells();
    const int kind = cells[start].kind;
    uint16_t* marks = visits[v].marks;
    const uint16_t stamp = visits[v].stamp;
    int depth = 0, count = 0;
    marks[start] = stamp;
    fillStack[depth++] = start;
    auto enter = [&](int n) {
        const Cell& cell = cells[n];
        if (cell.kind != kind || marks[n] == stamp || !through(cell)) return;
        marks[n] = stamp;
        fillStack[depth++] = n;
    };
    while (depth > 0) {
        const int at = fillStack[--depth];
        out[count++] = at;
        if (kind == KindAirCapsule) continue;
        const int16_t* around = grid.around[at];
        enter(around[0]);
        enter(around[1]);
        enter(around[2]);
        enter(around[3]);
    }
    return count;
}

struct NotFalling {
    bool operator()(const Cell& c) const { return c.state != StateFalling; }
};
struct CanSpread {
    bool operator()(const Cell& c) const { return Spreadable(c); }
};
struct Measured {
    bool operator()(const Cell& c) const { return c.state != StateFalling && c.state != StateVanishing; }
};
struct Shaking {
    bool operator()(const Cell& c) const { return c.state == StateShaking; }
};

// ---- the match pass ----

// The straightforward pass counts every group from its first cell in scan
// order; only groups holding a landed block can match, so only those are
// counted here, and the chain starts from that same first cell. Out of line:
// inlined into CheckLandedGroups, it left the scan of every cell short of
// registers on the handheld, which then read the field's address from the
// stack at each cell.
__attribute__((noinline)) void MatchFrom(int landed) {
    Cell* cells = Cells();
    const int kind = cells[landed].kind;
    const int count = Collect(VisitCount, landed, NotFalling());
    if (count < 4) return;
    int first = -1;
    for (int i = 0; i < count; ++i)
        if (Decided(members[i]) && (first < 0 || ScannedBefore(members[i], first))) first = members[i];
    if (first < 0) return;
    // The chain fill (the applyMark of the straightforward pass): a member
    // whose vanishing is well under way is neither restarted nor passed.
    int depth = 0;
    Mark(VisitVanish, first);
    fillStack[depth++] = first;
    while (depth > 0) {
        const int at = fillStack[--depth];
        Cell& cell = cells[at];
        if ((cell.state == StateVanishing || cell.state == StateVanished) && cell.vanishTimer <= 7) continue;
        cell.removedByPlayer = 0;
        cell.state = StateVanishing;
        cell.vanishTimer = 20;
        cell.offsetY = 0;
        cell.shakeTimer = 0;
        for (int n : grid.around[at]) {
            const Cell& other = cells[n];
            if (other.kind != kind || Marked(VisitVanish, n) || other.state == StateFalling) continue;
            Mark(VisitVanish, n);
            fillStack[depth++] = n;
        }
    }
    PlaySoundEffect(vanishSound);
}

// ---- the support pass ----

int shaking[CellCount];  // cells left shaking by phase 1, in scan order
int shakingCount = 0;
// A vanished block joins a shaking group's measure but no hot group; without
// one in the field each measure is exactly a hot group.
bool anyVanished = false;
// Rows phase 1 has to look at: those holding a member of a group that is
// not at rest, a block over an empty cell, or a block over such a member.
uint8_t busyRow[FieldRows];

// A group whose members all rest (StateStill) with shake time 72 ("cold") is left as it
// is by a settle, so the straightforward pass's settle of it changes nothing
// and is skipped here. Groups with any other member ("hot") are settled for
// real, and so is a cold group once one of its members would shake before
// the group was settled: it then becomes hot.
// The hot groups of this pass, kept as lists of their members so that the
// settle and the shared shake time go down a list instead of flooding the
// group again.
int groupOf[CellCount];  // valid where the cell is marked VisitHot
int groupStart[CellCount + 1];
int groupMembers[CellCount];
uint8_t groupMeasured[CellCount];
int groupCount = 0;

// The next group's members are in groupMembers from groupStart[groupCount]
// on: marks them hot, keeps the group and makes its rows busy.
void KeepHotGroup(int count) {
    const int first = groupStart[groupCount];
    for (int i = first; i < first + count; ++i) {
        const int member = groupMembers[i];
        Mark(VisitHot, member);
        groupOf[member] = groupCount;
        const int r = grid.row[member];
        busyRow[r] = 1;
        if (r > 0) busyRow[r - 1] = 1;
    }
    groupMeasured[groupCount] = 0;
    groupStart[++groupCount] = first + count;
}

void MakeHot(int start) {
    KeepHotGroup(Collect(VisitHot, start, CanSpread(), groupMembers + groupStart[groupCount]));
}

// Every member of a hot group comes to rest (its falling and vanishing
// neighbours of the same kind are no members and stay as they are).
void Settle(int at, int state) {
    Cell* cells = Cells();
    const int group = groupOf[at];
    for (int i = groupStart[group]; i < groupStart[group + 1]; ++i) {
        const int member = groupMembers[i];
        Mark(VisitSettled, member);
        cells[member].state = state;
        cells[member].shakeTimer = SettledShake;
    }
}

// A cold group about to do something other than settle at `at`: if one of
// its members came earlier in the scan, the group was settled there (with
// nothing to change) and `at` is skipped; otherwise `at` is its first member
// and the group is handled for real from here on. True when it was settled.
// The look goes down and left first, where the earlier members are, and
// stops at the first it finds.
bool SettledBefore(int at) {
    Cell* cells = Cells();
    const int kind = cells[at].kind;
    // What the look visits is kept: when it finds no earlier member it has
    // gone over the whole group, which then need not be collected again.
    int* group = groupMembers + groupStart[groupCount];
    int count = 0;
    NewPass(probes);
    int depth = 0;
    Mark(probes, at);
    fillStack[depth++] = at;
    // Whether n is a member not yet looked at, which is pushed; sets
    // `earlier` when it came before `at` in the scan.
    bool earlier = false;
    auto look = [&](int n) {
        const Cell& cell = cells[n];
        if (cell.kind != kind || Marked(probes, n) || !Spreadable(cell)) return;
        if (Decided(n) && ScannedBefore(n, at)) earlier = true;
        Mark(probes, n);
        fillStack[depth++] = n;
    };
    while (depth > 0) {
        const int from = fillStack[--depth];
        group[count++] = from;
        if (kind == KindAirCapsule) break;
        // Pushed above, right, left, below: taken below first.
        const int16_t* around = grid.around[from];
        look(around[2]);
        look(around[1]);
        look(around[0]);
        look(around[3]);
        if (earlier) return true;
    }
    KeepHotGroup(count);
    return false;
}

void DecideSupport() {
    Cell* cells = Cells();
    anyVanished = false;
    shakingCount = 0;
    groupCount = 0;
    groupStart[0] = 0;
    memset(busyRow, 0, sizeof busyRow);
    // Most cells are blocks at rest: that test comes first. Only the rows
    // the scan decides look at the cell below.
    for (int column = 0; column < FieldColumns; ++column) {
        const int base = Index(column, 0);
        const Cell* run = &cells[base];
        for (int row = 0; row < FieldRows; ++row) {
            const Cell& cell = run[row];
            if (cell.kind == KindEmpty) continue;
            if (cell.state == StateStill && cell.shakeTimer == SettledShake) {
                if (row >= TopDecidedRow && row <= BottomDecidedRow && run[row + 1].kind == KindEmpty)
                    busyRow[row] = 1;
                continue;
            }
            if (cell.state == StateVanished) anyVanished = true;
            if (Spreadable(cell) && !Marked(VisitHot, base + row)) MakeHot(base + row);
        }
    }
    for (int row = BottomDecidedRow; row >= TopDecidedRow; --row) {
        if (!busyRow[row]) continue;
        for (int column = 0; column < FieldColumns; ++column) {
            const int at = Index(column, row);
            Cell& cell = cells[at];
            if (cell.kind == KindEmpty || !Spreadable(cell)) continue;
            if (Marked(VisitSettled, at)) continue;
            const Cell& below = cells[at + 1];
            const bool settles = below.kind != KindEmpty && below.state != StateShaking;
            if (!Marked(VisitHot, at)) {
                if (settles) continue;
                if (SettledBefore(at)) continue;
            }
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
            } else {
                const bool onLanding = below.state == StateVanishing || below.state == StateLanded ||
                                       below.state == StateVanished;
                Settle(at, onLanding && cell.state == StateLanded ? StateLanded : StateStill);
                continue;
            }
            if (cell.state == StateShaking) shaking[shakingCount++] = at;
        }
    }
}

// The longest shake time of the measure in group[0 .. count) and of the
// shaking blocks carrying it, starting from `maxTimer`; `shakers` counts
// its shaking members.
int MeasureShakeTime(const int* group, int count, int kind, int maxTimer, int& shakers) {
    const Cell* cells = Cells();
    shakers = 0;
    for (int m = 0; m < count; ++m) {
        const int at = group[m];
        const Cell& cell = cells[at];
        if (cell.state == StateShaking) ++shakers;
        if (cell.shakeTimer > maxTimer) maxTimer = cell.shakeTimer;
        if (grid.row[at] + 1 >= FieldRows) continue;
        const Cell& below = cells[at + 1];
        if (below.kind == kind || below.kind == KindEmpty) continue;
        if (cell.state == StateShaking && below.state == StateShaking) {
            if (below.shakeTimer > maxTimer) maxTimer = below.shakeTimer;
        } else if (below.removedByPlayer == 1) {
            if (maxTimer < PlayerRemovedShake) maxTimer = PlayerRemovedShake;
        }
    }
    return maxTimer;
}

// A field just made: when every block rests (StateStill) and none that the
// scan decides stands over an empty cell, no block shakes, and each group
// with a member in the decided rows settles as it is, which only gives its
// members the settled shake time; a group wholly outside those rows is never
// reached by the scan and keeps its own. False, with nothing changed, for
// any other field.
bool fieldMadeAnew = false;

bool SettleRestingField() {
    Cell* cells = Cells();
    for (int column = 0; column < FieldColumns; ++column) {
        const Cell* run = &cells[Index(column, 0)];
        for (int row = 0; row < FieldRows; ++row) {
            if (run[row].kind == KindEmpty) continue;
            if (run[row].state != StateStill) return false;
            if (row >= TopDecidedRow && row <= BottomDecidedRow && run[row + 1].kind == KindEmpty)
                return false;
        }
    }
    for (int column = 0; column < FieldColumns; ++column) {
        Cell* run = &cells[Index(column, 0)];
        for (int row = TopDecidedRow; row <= BottomDecidedRow; ++row)
            if (run[row].kind != KindEmpty) run[row].shakeTimer = SettledShake;
    }
    // The rows outside settle with a group that reaches into the decided ones.
    for (int column = 0; column < FieldColumns; ++column)
        for (int row = 0; row < FieldRows; ++row) {
            if (Decided(Index(column, row))) continue;
            const int at = Index(column, row);
            const Cell& cell = cells[at];
            if (cell.kind == KindEmpty || cell.shakeTimer == SettledShake || Marked(VisitHot, at)) continue;
            const int count = Collect(VisitHot, at, CanSpread());
            bool reached = false;
            for (int m = 0; m < count && !reached; ++m) reached = Decided(members[m]);
            if (reached)
                for (int m = 0; m < count; ++m) cells[members[m]].shakeTimer = SettledShake;
        }
    return true;
}

// Phase 2: every shaking group gets its longest shake time, so it drops as one.
// The measure: every member counts, whatever its state, except that falling
// and vanishing ones neither count nor connect; the common time spreads only
// through shaking members.
void ShareShakeTimes() {
    Cell* cells = Cells();
    for (int i = 0; i < shakingCount; ++i) {
        const int start = shaking[i];
        const Cell& first = cells[start];
        if (first.kind == KindEmpty || first.state != StateShaking) continue;
        const int* group = members;
        int count;
        if (anyVanished) {
            if (Marked(VisitMeasure, start)) continue;
            count = Collect(VisitMeasure, start, Measured());
        } else {
            // Every cell left shaking belongs to a hot group, and the phase
            // before changed no member in a way that joins or parts them.
            const int g = groupOf[start];
            if (groupMeasured[g]) continue;
            groupMeasured[g] = 1;
            group = groupMembers + groupStart[g];
            count = groupStart[g + 1] - groupStart[g];
        }
        int shakers = 0;
        const int maxTimer = MeasureShakeTime(group, count, first.kind, first.shakeTimer, shakers);
        if (shakers == count) {
            // All of them shake, so the spread reaches every one.
            for (int m = 0; m < count; ++m) cells[group[m]].shakeTimer = maxTimer;
            continue;
        }
        const int reached = Collect(VisitSetTimer, start, Shaking());
        for (int m = 0; m < reached; ++m) cells[members[m]].shakeTimer = maxTimer;
    }
}

}  // namespace

void RemoveVanished(Field& f) {
    if (fieldPassWatch) fieldPassWatch(PassRemoveVanished, -1, -1, 0);
    passField = &f;
    // Through a pointer: the field's address is an argument now, and the
    // handheld's compiler indexes it (one more instruction a cell) otherwise.
    for (Cell *cell = &f.cells[0][0], *end = cell + CellCount; cell != end; ++cell) {
        if (cell->state == StateVanished) {
            cell->state = StateStill;
            cell->kind = KindEmpty;
        }
    }
    if (fieldPassWatch) fieldPassWatch(PassRemoveVanished, -1, -1, 1);
}

void CheckLandedGroups(Field& f) {
    if (fieldPassWatch) fieldPassWatch(PassCheckLandedGroups, -1, -1, 0);
    passField = &f;
    NewStamp();
    Cell* cells = Cells();
    for (int at = 0; at < CellCount; ++at) {
        const Cell& cell = cells[at];
        if (cell.state != StateLanded || cell.kind == KindEmpty || cell.kind == KindAirCapsule) continue;
        if (!Marked(VisitCount, at)) MatchFrom(at);
    }
    if (fieldPassWatch) fieldPassWatch(PassCheckLandedGroups, -1, -1, 1);
}

void UpdateSupport(Field& f) {
    if (fieldPassWatch) fieldPassWatch(PassUpdateSupport, -1, -1, 0);
    passField = &f;
    NewStamp();
    const bool settled = fieldMadeAnew && SettleRestingField();
    fieldMadeAnew = false;
    if (!settled) {
        DecideSupport();
        ShareShakeTimes();
    }
    if (fieldPassWatch) fieldPassWatch(PassUpdateSupport, -1, -1, 1);
}

void NoteFieldMadeAnew() {
    fieldMadeAnew = true;
}

void UpdateCells(Field& f) {
    if (fieldPassWatch) fieldPassWatch(PassUpdateCells, -1, -1, 0);
    // Bottom up, so a dropped block is not handled twice and a stack with one
    // shake time drops together, the lowest first. A block only ever moves
    // within its column, so the columns are taken one after the other.
    for (auto& column : f.cells) {
        for (int row = FieldRows - 1; row >= 0; --row) {
            Cell& cell = column[row];
            if (cell.kind == KindEmpty || cell.state == StateStill) continue;
            switch (cell.state) {
            case StateShaking: {
                cell.shakeTimer -= 1;
                if (cell.shakeTimer > 0) break;
                cell.shakeTimer = 0;
                // Only rows 1..105 ever shake, so the cell below exists. A
                // block never drops onto another: it waits, still shaking,
                // until the cell below is empty.
                if (row + 1 >= FieldRows) break;
                Cell& below = column[row + 1];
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
    if (fieldPassWatch) fieldPassWatch(PassUpdateCells, -1, -1, 1);
}
