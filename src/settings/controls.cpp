/*
 * Bindings are kept as indices into the two name tables, and a set holds one index per control.
 * The settings reader turns names into indices with ControlNameIndex, then checks the finished set
 * with ControlSetUsable. Rebind changes one set in place and, through ControlHolding, keeps a set
 * without duplicates free of them.
 */
#include "settings/controls.h"

#include <cstring>

// DefaultKeyControls counts positions here (33 is "P"), so a name inserted midway shifts those
// defaults.
const char* const ControlKeyNames[ControlKeyNameCount] = {
    "UP",
    "DOWN",
    "LEFT",
    "RIGHT",
    "SPACE",
    "RETURN",
    "BACKSPACE",
    "TAB",
    "INSERT",
    "DELETE",
    "HOME",
    "END",
    "PAGEUP",
    "PAGEDOWN",
    "LSHIFT",
    "RSHIFT",
    "LCTRL",
    "RCTRL",
    "A",
    "B",
    "C",
    "D",
    "E",
    "F",
    "G",
    "H",
    "I",
    "J",
    "K",
    "L",
    "M",
    "N",
    "O",
    "P",
    "Q",
    "R",
    "S",
    "T",
    "U",
    "V",
    "W",
    "X",
    "Y",
    "Z",
    "0",
    "1",
    "2",
    "3",
    "4",
    "5",
    "6",
    "7",
    "8",
    "9",
    "COMMA",
    "PERIOD",
    "SLASH",
    "SEMICOLON",
    "QUOTE",
    "LEFTBRACKET",
    "RIGHTBRACKET",
    "BACKSLASH",
    "BACKQUOTE",
    "KP0",
    "KP1",
    "KP2",
    "KP3",
    "KP4",
    "KP5",
    "KP6",
    "KP7",
    "KP8",
    "KP9",
    "KP_PERIOD",
    "KP_DIVIDE",
    "KP_MULTIPLY",
};

const char* const ControlPadNames[PadNameCount] = {
    "A", "B", "X", "Y", "START", "LB", "RB", "LSTICK", "RSTICK", "UP", "DOWN", "LEFT", "RIGHT",
};

// Indexed by Control, so the order must follow that enum, as in the tables below.
const char* const ControlKeySettings[ControlCount] = {
    "KEY_LEFT",    "KEY_RIGHT",  "KEY_UP",    "KEY_DOWN", "KEY_DIG",
    "KEY_CONFIRM", "KEY_DELETE", "KEY_PAUSE", "KEY_QUIT",
};
const char* const ControlPadSettings[ControlCount] = {
    "PAD_LEFT",    "PAD_RIGHT",  "PAD_UP",    "PAD_DOWN", "PAD_DIG",
    "PAD_CONFIRM", "PAD_DELETE", "PAD_PAUSE", "PAD_QUIT",
};
// The keys the game has always had: the arrows, Space, Return, Backspace, P and Q.
const int DefaultKeyControls[ControlCount] = {2, 3, 0, 1, 4, 5, 6, 33, 34};
const int DefaultPadControls[ControlCount] = {PadLeft, PadRight, PadUp,    PadDown, PadA,
                                              PadX,    PadB,     PadStart, PadY};
const char* const ControlTitles[ControlCount] = {
    "LEFT", "RIGHT", "UP/CLIMB", "DOWN", "DIG", "CONFIRM", "DELETE", "PAUSE", "QUIT (PAUSED)",
};

int ControlNameIndex(const char* const* names, int count, const char* name) {
    // A settings line without a value arrives as null and so ends up at the control's default.
    if (!name) return -1;
    for (int i = 0; i < count; ++i)
        if (strcmp(names[i], name) == 0) return i;
    return -1;
}

int ControlHolding(const int set[ControlCount], int binding) {
    for (int c = 0; c < ControlCount; ++c)
        if (set[c] == binding) return c;
    return -1;
}

int Rebind(int set[ControlCount], int bindingCount, int control, int binding, int swap, int* holder) {
    if (holder) *holder = -1;
    if (control < 0 || control >= ControlCount || binding < 0 || binding >= bindingCount)
        return RebindRefused;
    // Checked before the search, which could otherwise find this control itself and report its own
    // binding as held.
    if (set[control] == binding) return RebindDone;
    const int other = ControlHolding(set, binding);
    if (holder) *holder = other;
    if (other < 0) {
        set[control] = binding;
        return RebindDone;
    }
    if (!swap) return RebindHeld;
    // The old binding is passed on before it is overwritten: with the default keys, moving DIG (4)
    // to 2 leaves LEFT on 4.
    set[other] = set[control];
    set[control] = binding;
    return RebindSwapped;
}

int ControlSetUsable(const int set[ControlCount], int bindingCount) {
    for (int c = 0; c < ControlCount; ++c) {
        if (set[c] < 0 || set[c] >= bindingCount) return 0;
        // Comparing with earlier controls alone still covers each pair once.
        for (int d = 0; d < c; ++d)
            if (set[d] == set[c]) return 0;
    }
    return 1;
}
