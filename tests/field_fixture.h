#pragma once
// Small play-field pictures for tests: one character per cell, nine to a row.
//   kinds:  . empty   0-3 colours   C checkpoint   H hard   A air capsule
//   states: s still   f falling   k shaking   v vanishing   l landed   x vanished

#include <string>
#include <vector>

#include "field/field.h"
#include "field/game_state.h"

using FieldPicture = std::vector<std::string>;

// Empties the whole field: every cell KindEmpty, StateStill, every other field 0.
inline void ClearField() {
    for (auto& column : field.cells)
        for (Cell& cell : column) cell = Cell{StateStill, KindEmpty, 0, 0, 0, 0, 0, 0, 0, 0, 0};
}

inline int KindFromChar(char c) {
    switch (c) {
    case '0':
    case '1':
    case '2':
    case '3': return c - '0';
    case 'C': return KindCheckpoint;
    case 'H': return KindHard;
    case 'A': return KindAirCapsule;
    default: return KindEmpty;
    }
}

inline char CharFromKind(int kind) {
    switch (kind) {
    case KindColour0:
    case KindColour1:
    case KindColour2:
    case KindColour3: return static_cast<char>('0' + kind);
    case KindCheckpoint: return 'C';
    case KindHard: return 'H';
    case KindAirCapsule: return 'A';
    case KindEmpty: return '.';
    default: return '?';
    }
}

inline int StateFromChar(char c) {
    switch (c) {
    case 'f': return StateFalling;
    case 'k': return StateShaking;
    case 'v': return StateVanishing;
    case 'l': return StateLanded;
    case 'x': return StateVanished;
    default: return StateStill;
    }
}

inline char CharFromState(int state) {
    switch (state) {
    case StateStill: return 's';
    case StateFalling: return 'f';
    case StateShaking: return 'k';
    case StateVanishing: return 'v';
    case StateLanded: return 'l';
    case StateVanished: return 'x';
    default: return '?';
    }
}

// Clears the field and draws the picture's kinds from row top downwards.
inline void SetKinds(const FieldPicture& picture, int top = 0) {
    ClearField();
    for (size_t r = 0; r < picture.size(); ++r)
        for (int c = 0; c < FieldColumns && c < static_cast<int>(picture[r].size()); ++c)
            CellAt(c, top + static_cast<int>(r)).kind = KindFromChar(picture[r][c]);
}

// Sets the states of the cells under the picture (blanks and '.' leave them).
inline void SetStates(const FieldPicture& picture, int top = 0) {
    for (size_t r = 0; r < picture.size(); ++r)
        for (int c = 0; c < FieldColumns && c < static_cast<int>(picture[r].size()); ++c)
            if (picture[r][c] != '.' && picture[r][c] != ' ')
                CellAt(c, top + static_cast<int>(r)).state = StateFromChar(picture[r][c]);
}

// Any per-cell view of rows top .. top + count - 1 as text.
template <typename Show>
FieldPicture Picture(int top, int count, Show show) {
    FieldPicture rows;
    for (int r = top; r < top + count; ++r) {
        std::string line;
        for (int c = 0; c < FieldColumns; ++c) line += show(CellAt(c, r));
        rows.push_back(line);
    }
    return rows;
}

inline FieldPicture KindPicture(int top, int count) {
    return Picture(top, count, [](const Cell& cell) { return CharFromKind(cell.kind); });
}

// States of the blocks; empty cells show '.'.
inline FieldPicture StatePicture(int top, int count) {
    return Picture(top, count,
                   [](const Cell& cell) { return cell.kind == KindEmpty ? '.' : CharFromState(cell.state); });
}

// 1 where the chosen mark is set, . elsewhere.
inline FieldPicture MarkPicture(int top, int count, int8_t Cell::*mark) {
    return Picture(top, count, [mark](const Cell& cell) { return cell.*mark ? '1' : '.'; });
}
