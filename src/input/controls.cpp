#include "input/controls.h"

#include "input/devices.h"
#include "settings/settings.h"

#include <cstring>

namespace {

// ControlKeyNames' keys as this build's key codes, in the same order.
const int KeyCodes[] = {
    SDLK_UP,
    SDLK_DOWN,
    SDLK_LEFT,
    SDLK_RIGHT,
    SDLK_SPACE,
    SDLK_RETURN,
    SDLK_BACKSPACE,
    SDLK_TAB,
    SDLK_INSERT,
    SDLK_DELETE,
    SDLK_HOME,
    SDLK_END,
    SDLK_PAGEUP,
    SDLK_PAGEDOWN,
    SDLK_LSHIFT,
    SDLK_RSHIFT,
    SDLK_LCTRL,
    SDLK_RCTRL,
    SDLK_a,
    SDLK_b,
    SDLK_c,
    SDLK_d,
    SDLK_e,
    SDLK_f,
    SDLK_g,
    SDLK_h,
    SDLK_i,
    SDLK_j,
    SDLK_k,
    SDLK_l,
    SDLK_m,
    SDLK_n,
    SDLK_o,
    SDLK_p,
    SDLK_q,
    SDLK_r,
    SDLK_s,
    SDLK_t,
    SDLK_u,
    SDLK_v,
    SDLK_w,
    SDLK_x,
    SDLK_y,
    SDLK_z,
    SDLK_0,
    SDLK_1,
    SDLK_2,
    SDLK_3,
    SDLK_4,
    SDLK_5,
    SDLK_6,
    SDLK_7,
    SDLK_8,
    SDLK_9,
    SDLK_COMMA,
    SDLK_PERIOD,
    SDLK_SLASH,
    SDLK_SEMICOLON,
    SDLK_QUOTE,
    SDLK_LEFTBRACKET,
    SDLK_RIGHTBRACKET,
    SDLK_BACKSLASH,
    SDLK_BACKQUOTE,
    SDLK_KP0,
    SDLK_KP1,
    SDLK_KP2,
    SDLK_KP3,
    SDLK_KP4,
    SDLK_KP5,
    SDLK_KP6,
    SDLK_KP7,
    SDLK_KP8,
    SDLK_KP9,
    SDLK_KP_PERIOD,
    SDLK_KP_DIVIDE,
    SDLK_KP_MULTIPLY,
};
constexpr int KeyCodeCount = sizeof KeyCodes / sizeof KeyCodes[0];

// What the hints print where the settings file's name is long or a word.
struct ShortName {
    const char* name;
    const char* shown;
};
const ShortName ShortKeyNames[] = {
    {"INSERT", "INS"},  {"DELETE", "DEL"},    {"PAGEUP", "PGUP"},    {"PAGEDOWN", "PGDN"},
    {"COMMA", ","},     {"PERIOD", "."},      {"SLASH", "/"},        {"SEMICOLON", ";"},
    {"QUOTE", "'"},     {"LEFTBRACKET", "["}, {"RIGHTBRACKET", "]"}, {"BACKSLASH", "\\"},
    {"BACKQUOTE", "`"}, {"KP_PERIOD", "KP."}, {"KP_DIVIDE", "KP/"},  {"KP_MULTIPLY", "KP*"},
};
const char* const PadShownNames[PadNameCount] = {
    "A", "B", "X", "Y", "START", "LB", "RB", "LS", "RS", "UP", "DOWN", "LEFT", "RIGHT",
};
// The handheld's letters, in control order.
const char* const HandheldNames[ControlCount] = {"LEFT", "RIGHT", "UP", "DOWN", "B", "X", "A", "START", "Y"};

const int Flags[ControlCount] = {InputLeft, InputRight, InputUp,    InputDown, InputB,
                                 InputX,    InputA,     InputStart, InputY};

// The handheld button each pad name stands for with the shipped bindings.
const int PadDefaultButtons[PadNameCount] = {
    HandB, HandA, HandX, HandY, HandStart, HandL, HandR, -1, -1, HandUp, HandDown, HandLeft, HandRight,
};

struct Bound {
    int keysMoved;              // 1: some control is off its shipped key
    int keys[ControlCount];     // each control's key code
    int shipped[ControlCount];  // the shipped key code of each control
    int pad[PadNameCount];      // the handheld button each pad name presses
    int device;                 // the device the player last used
};
Bound bound = {0, {}, {}, {}, -1};

int KeyCodeOf(int name) {
    return name >= 0 && name < KeyCodeCount ? KeyCodes[name] : SDLK_UNKNOWN;
}

}  // namespace

static_assert(sizeof KeyCodes / sizeof KeyCodes[0] == ControlKeyNameCount, "a key code for every name");

int LastInputDevice() {
    return bound.device < 0 ? platformStartDevice : bound.device;
}

void NoteInputDevice(int device) {
    // The handheld's buttons are the only pad it has.
    if (platformStartDevice == DeviceHandheld) return;
    bound.device = device;
}

int ControlFlag(int control) {
    return control >= 0 && control < ControlCount ? Flags[control] : -1;
}

void ApplyControls() {
    Bound& b = bound;
    const bool rebindable = ControlsRebindable() != 0;
    b.keysMoved = 0;
    for (int c = 0; c < ControlCount; ++c) {
        b.shipped[c] = KeyCodeOf(DefaultKeyControls[c]);
        b.keys[c] = rebindable ? KeyCodeOf(settings.keyControls[c]) : b.shipped[c];
        if (b.keys[c] == SDLK_UNKNOWN) b.keys[c] = b.shipped[c];
        if (b.keys[c] != b.shipped[c]) b.keysMoved = 1;
    }
    for (int n = 0; n < PadNameCount; ++n) b.pad[n] = PadDefaultButtons[n];
    if (!rebindable) return;
    // A button a control left presses nothing, unless another control takes it.
    for (int c = 0; c < ControlCount; ++c) b.pad[DefaultPadControls[c]] = -1;
    for (int c = 0; c < ControlCount; ++c) {
        const int name = settings.padControls[c];
        const int button = PadDefaultButtons[DefaultPadControls[c]];
        if (name >= 0 && name < PadNameCount) b.pad[name] = button;
    }
}

int ControlsRebindable() {
    return platformStartDevice != DeviceHandheld;
}

const char* KeyDisplayName(int key) {
    if (key < 0 || key >= ControlKeyNameCount) return "?";
    const char* name = ControlKeyNames[key];
    for (const ShortName& s : ShortKeyNames)
        if (strcmp(s.name, name) == 0) return s.shown;
    return name;
}

const char* PadDisplayName(int button) {
    return button >= 0 && button < PadNameCount ? PadShownNames[button] : "?";
}

const char* ControlNameOn(int device, int control) {
    if (control < 0 || control >= ControlCount) return "?";
    if (device == DeviceHandheld || !ControlsRebindable()) return HandheldNames[control];
    if (device == DevicePad) return PadDisplayName(settings.padControls[control]);
    return KeyDisplayName(settings.keyControls[control]);
}

const char* ControlName(int control) {
    return ControlNameOn(LastInputDevice(), control);
}

const char* ConfirmControlName() {
    return ControlName(ControlConfirm);
}

int PromptsAsDrawn() {
    const int device = LastInputDevice();
    if (device != platformStartDevice) return 0;
    return device != DeviceKeyboard || !bound.keysMoved;
}

int CanonicalKey(int key) {
    const Bound& b = bound;
    if (!b.keysMoved) return key;
    for (int c = 0; c < ControlCount; ++c)
        if (b.keys[c] == key) return b.shipped[c];
    for (int c = 0; c < ControlCount; ++c)
        if (b.shipped[c] == key) return SDLK_UNKNOWN;
    return key;
}

int KeyTypes(int key) {
    // A key moved onto the name entry's controls chooses, adds or deletes
    // instead; pause and quit keys type, as P and Q always have.
    const Bound& b = bound;
    if (!b.keysMoved) return 1;
    for (int c = 0; c < ControlCount; ++c)
        if (b.keys[c] == key && c != ControlPause && c != ControlQuit) return 0;
    return 1;
}

void TranslateBoundKeys(unsigned char keys[InputKeyRoom], int altHeld) {
    const Bound& b = bound;
    if (!b.keysMoved) return;
    // Return with Alt is the full-screen switch, also for a control moved onto it.
    static bool switching = false;
    if (keys[SDLK_RETURN] != 1)
        switching = false;
    else if (altHeld)
        switching = true;
    unsigned char down[ControlCount];
    for (int c = 0; c < ControlCount; ++c) {
        const int key = b.keys[c];
        down[c] = key > 0 && key < InputKeys && keys[key] == 1 && !(switching && key == SDLK_RETURN);
    }
    for (int c = 0; c < ControlCount; ++c) keys[b.shipped[c]] = 0;
    for (int c = 0; c < ControlCount; ++c)
        if (down[c]) keys[b.shipped[c]] = 1;
}

int BoundPadButton(int padName) {
    return padName >= 0 && padName < PadNameCount ? bound.pad[padName] : -1;
}

int KeyNameOfCode(int key) {
    for (int i = 0; i < KeyCodeCount; ++i)
        if (KeyCodes[i] == key) return i;
    return -1;
}

void ResetControls() {
    bound.device = -1;
    ApplyControls();
    newPressSource = ReadNewPress;
    ForgetPressMemory();
}
