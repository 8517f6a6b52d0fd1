#include "field/support.h"

#include "field/field.h"
#include "field/groups.h"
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

constexpr int CellCount = FieldColumns * FieldRows;

// These passes do the work of the straightforward ones (flood every group
// of the field, every frame) by going only where something can change. What
// they do to each cell is exactly what the straightforward passes do; the
// tests compare the two on every frame of whole games.
//
// Visited marks of their own, one array per kind of visit: a cell counts as
// marked in this pass when its entry holds the pass's stamp, so no pass has
// to clear the field first.
enum Visit { VisitCount, VisitVanish, VisitSettled, VisitHot, VisitMeasure, VisitSetTimer, VisitKinds };
uint16_t visits[VisitKinds][CellCount];
uint16_t stamp = 0;

void NewStamp() {
    if (++stamp == 0) {
        memset(visits, 0, sizeof visits);
        stamp = 1;
    }
}

inline int Index(int column, int row) { return column * FieldRows + row; }
inline bool Marked(Visit v, int at) { return visits[v][at] == stamp; }
inline void Mark(Visit v, int at) { visits[v][at] = stamp; }
// Scan order of the support and match passes: bottom row first, then left to right.
inline bool ScannedBefore(int a, int b) {
    const int ra = a % FieldRows, rb = b % FieldRows;
    return ra != rb ? ra > rb : a < b;
}

int fillStack[CellCount];
int members[CellCount];

inline bool Spreadable(const Cell& cell) {
    return cell.state != StateFalling && cell.state != StateVanishing && cell.state != StateVanished;
}

// Collects the group of `start` into members (starting at members[0]):
// cells of its kind joined through cells the test lets through, each marked
// with v. An air capsule is a group of its own. Returns the member count.
template <typename Through>
int Collect(Visit v, int start, Through through) {
    const Cell& first = field.cells[start / FieldRows][start % FieldRows];
    const int kind = first.kind;
    int depth = 0, count = 0;
    Mark(v, start);
    fillStack[depth++] = start;
    while (depth > 0) {
        const int at = fillStack[--depth];
        members[count++] = at;
        if (kind == KindAirCapsule) continue;
        const int c = at / FieldRows, r = at % FieldRows;
        const int next[4] = {c > 0 ? at - FieldRows : -1, c < FieldColumns - 1 ? at + FieldRows : -1,
                             r > 0 ? at - 1 : -1, r < FieldRows - 1 ? at + 1 : -1};
        for (int n : next) {
            if (n < 0 || Marked(v, n)) continue;
            const Cell& cell = field.cells[n / FieldRows][n % FieldRows];
            if (cell.kind != kind || !through(cell)) continue;
            Mark(v, n);
            fillStack[depth++] = n;
        }
    }
    return count;
}

Cell& At(int at) { return field.cells[at / FieldRows][at % FieldRows]; }

// ---- the match pass ----

// The straightforward pass counts every group from its first cell in scan
// order; only groups holding a landed block can match, so only those are
// counted here, and the chain starts from that same first cell.
void MatchFrom(int landed) {
    const int kind = At(landed).kind;
    const int count = Collect(VisitCount, landed, [](const Cell& c) { return c.state != StateFalling; });
    int first = -1;
    for (int i = 0; i < count; ++i) {
        const int row = members[i] % FieldRows;
        if (row < TopDecidedRow || row > BottomDecidedRow) continue;
        if (first < 0 || ScannedBefore(members[i], first)) first = members[i];
    }
    if (first < 0 || count < 4) return;
    // The chain fill: the applyMark of the straightforward pass.
    int depth = 0;
    Mark(VisitVanish, first);
    fillStack[depth++] = first;
    while (depth > 0) {
        const int at = fillStack[--depth];
        Cell& cell = At(at);
        if ((cell.state == StateVanishing || cell.state == StateVanished) && cell.vanishTimer <= 7) continue;
        cell.removedByPlayer = 0;
        cell.state = StateVanishing;
        cell.vanishTimer = 20;
        cell.offsetY = 0;
        cell.shakeTimer = 0;
        const int c = at / FieldRows, r = at % FieldRows;
        const int next[4] = {c > 0 ? at - FieldRows : -1, c < FieldColumns - 1 ? at + FieldRows : -1,
                             r > 0 ? at - 1 : -1, r < FieldRows - 1 ? at + 1 : -1};
        for (int n : next) {
            if (n < 0 || Marked(VisitVanish, n)) continue;
            const Cell& other = At(n);
            if (other.kind != kind || other.state == StateFalling) continue;
            Mark(VisitVanish, n);
            fillStack[depth++] = n;
        }
    }
    PlaySoundEffect(vanishSound);
}

// ---- the support pass ----

int shaking[CellCount];  // cells left shaking by phase 1, in scan order
int shakingCount = 0;

// A group whose members all rest with shake time 72 ("cold") is left as it
// is by a settle, so the straightforward pass's settle of it changes nothing
// and is skipped here. Groups with any other member ("hot") are settled for
// real, and so is a cold group once one of its members would shake before
// the group was settled: it then becomes hot.
bool Warm(const Cell& cell) {
    return cell.state != StateStill || cell.shakeTimer != SettledShake;
}

void MarkHot(int start) {
    Collect(VisitHot, start, Spreadable);
}

void Settle(int start, int state) {
    const int kind = At(start).kind;
    int depth = 0;
    Mark(VisitSettled, start);
    fillStack[depth++] = start;
    while (depth > 0) {
        const int at = fillStack[--depth];
        Cell& cell = At(at);
        if (!Spreadable(cell)) continue;
        cell.state = state;
        cell.shakeTimer = SettledShake;
        if (kind == KindAirCapsule) continue;
        const int c = at / FieldRows, r = at % FieldRows;
        const int next[4] = {c > 0 ? at - FieldRows : -1, c < FieldColumns - 1 ? at + FieldRows : -1,
                             r > 0 ? at - 1 : -1, r < FieldRows - 1 ? at + 1 : -1};
        for (int n : next) {
            if (n < 0 || Marked(VisitSettled, n) || At(n).kind != kind) continue;
            Mark(VisitSettled, n);
            fillStack[depth++] = n;
        }
    }
}

// A cold group about to do something other than settle at `at`: if one of
// its members came earlier in the scan, the group was settled there (with
// nothing to change) and `at` is skipped; otherwise `at` is its first member
// and the group is handled for real from here on. True when it was settled.
bool SettledBefore(int at) {
    const int count = Collect(VisitHot, at, Spreadable);
    bool before = false;
    for (int i = 0; i < count && !before; ++i) {
        const int row = members[i] % FieldRows;
        before = row >= TopDecidedRow && row <= BottomDecidedRow && ScannedBefore(members[i], at);
    }
    if (before)
        for (int i = 0; i < count; ++i) Mark(VisitSettled, members[i]);
    return before;
}

void DecideSupport() {
    shakingCount = 0;
    for (int column = 0; column < FieldColumns; ++column)
        for (int row = 0; row < FieldRows; ++row) {
            const Cell& cell = field.cells[column][row];
            if (cell.kind == KindEmpty || !Spreadable(cell) || !Warm(cell)) continue;
            const int at = Index(column, row);
            if (!Marked(VisitHot, at)) MarkHot(at);
        }
    for (int row = BottomDecidedRow; row >= TopDecidedRow; --row) {
        for (int column = 0; column < FieldColumns; ++column) {
            Cell& cell = field.cells[column][row];
            if (cell.kind == KindEmpty || !Spreadable(cell)) continue;
            const int at = Index(column, row);
            if (Marked(VisitSettled, at)) continue;
            const Cell& below = field.cells[column][row + 1];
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

// Phase 2: every shaking group gets its longest shake time, so it drops as one.
void ShareShakeTimes() {
    for (int i = 0; i < shakingCount; ++i) {
        const int start = shaking[i];
        const Cell& first = At(start);
        if (Marked(VisitMeasure, start) || first.kind == KindEmpty || first.state != StateShaking) continue;
        const int kind = first.kind;
        // The measure: every member counts, whatever its state, except that
        // falling and vanishing ones neither count nor connect.
        int maxTimer = first.shakeTimer;
        const int count = Collect(VisitMeasure, start, [](const Cell& c) {
            return c.state != StateFalling && c.state != StateVanishing;
        });
        for (int m = 0; m < count; ++m) {
            const int at = members[m];
            const Cell& cell = At(at);
            if (cell.shakeTimer > maxTimer) maxTimer = cell.shakeTimer;
            const int row = at % FieldRows;
            if (row + 1 >= FieldRows) continue;
            const Cell& below = At(at + 1);
            if (below.kind == kind || below.kind == KindEmpty) continue;
            if (cell.state == StateShaking && below.state == StateShaking) {
                if (below.shakeTimer > maxTimer) maxTimer = below.shakeTimer;
            } else if (below.removedByPlayer == 1) {
                if (maxTimer < PlayerRemovedShake) maxTimer = PlayerRemovedShake;
            }
        }
        // The common time spreads only through shaking members.
        const int shakers = Collect(VisitSetTimer, start, [](const Cell& c) { return c.state == StateShaking; });
        for (int m = 0; m < shakers; ++m) At(members[m]).shakeTimer = maxTimer;
    }
}

}  // namespace

void RemoveVanished() {
    if (fieldPassWatch) fieldPassWatch(PassRemoveVanished, -1, -1, 0);
    for (auto& column : field.cells) {
        for (Cell& cell : column) {
            if (cell.state == StateVanished) {
                cell.state = StateStill;
                cell.kind = KindEmpty;
            }
        }
    }
    if (fieldPassWatch) fieldPassWatch(PassRemoveVanished, -1, -1, 1);
}

void CheckLandedGroups() {
    if (fieldPassWatch) fieldPassWatch(PassCheckLandedGroups, -1, -1, 0);
    NewStamp();
    for (int column = 0; column < FieldColumns; ++column)
        for (int row = 0; row < FieldRows; ++row) {
            const Cell& cell = field.cells[column][row];
            if (cell.state != StateLanded || cell.kind == KindEmpty || cell.kind == KindAirCapsule) continue;
            const int at = Index(column, row);
            if (!Marked(VisitCount, at)) MatchFrom(at);
        }
    if (fieldPassWatch) fieldPassWatch(PassCheckLandedGroups, -1, -1, 1);
}

void UpdateSupport() {
    if (fieldPassWatch) fieldPassWatch(PassUpdateSupport, -1, -1, 0);
    NewStamp();
    DecideSupport();
    ShareShakeTimes();
    if (fieldPassWatch) fieldPassWatch(PassUpdateSupport, -1, -1, 1);
}

void UpdateCells() {
    if (fieldPassWatch) fieldPassWatch(PassUpdateCells, -1, -1, 0);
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
    if (fieldPassWatch) fieldPassWatch(PassUpdateCells, -1, -1, 1);
}
