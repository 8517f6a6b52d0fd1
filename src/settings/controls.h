#pragma once
// The controls a player may move to other keys and pad buttons, the names
// those keys and buttons take in the settings file (KEY_DIG SPACE, PAD_DIG A),
// and the rules of moving one. Only names live here: the input turns them
// into each build's key codes and pad numbers.

// The actions, in the order the controls screen lists them.
enum Control {
    ControlLeft,
    ControlRight,
    ControlUp,
    ControlDown,
    ControlDig,
    ControlConfirm,
    ControlDelete,
    ControlPause,
    ControlQuit,
    ControlCount
};

// The keyboard keys a control may take, by index: what KEY_* lines name.
// Escape, the volume keys and Alt are not among them: they stay what they
// are (the way back, the volume, Alt+Return's full screen).
constexpr int ControlKeyNameCount = 76;
extern const char* const ControlKeyNames[ControlKeyNameCount];
// The pad's buttons in SDL2's game-controller layout, by index: what PAD_*
// lines name. The guide button is the system's, and BACK stays SELECT (with
// START held, the way out of the game on a handheld).
enum PadName {
    PadA,  // south
    PadB,  // east
    PadX,  // west
    PadY,  // north
    PadStart,
    PadLeftShoulder,
    PadRightShoulder,
    PadLeftStick,
    PadRightStick,
    PadUp,
    PadDown,
    PadLeft,
    PadRight,
    PadNameCount
};
extern const char* const ControlPadNames[PadNameCount];

// Each control's settings key ("KEY_DIG", "PAD_DIG") and its shipped binding.
extern const char* const ControlKeySettings[ControlCount];
extern const char* const ControlPadSettings[ControlCount];
extern const int DefaultKeyControls[ControlCount];
extern const int DefaultPadControls[ControlCount];
// The control's name on the controls screen ("DIG").
extern const char* const ControlTitles[ControlCount];

// The index of name in names (count of them), or -1.
int ControlNameIndex(const char* const* names, int count, const char* name);

// Which control of the set holds binding, or -1.
int ControlHolding(const int set[ControlCount], int binding);

// What a new binding for a control does to the set.
enum RebindResult {
    RebindDone,     // bound (also when it already was)
    RebindHeld,     // another control holds it: nothing changed
    RebindSwapped,  // the other control took this one's old binding
    RebindRefused,  // no binding a control may take
};
// Binds control to binding in set, names of them, bindingCount long. A
// binding another control holds is refused unless swap is non-zero, when the
// two trade. *holder (may be none) is the other control, or -1.
int Rebind(int set[ControlCount], int bindingCount, int control, int binding, int swap, int* holder);

// Whether the set is one every control can use: each binding a name and no
// two controls on one. The reader puts a set that is not back to its defaults.
int ControlSetUsable(const int set[ControlCount], int bindingCount);
