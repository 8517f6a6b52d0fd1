#pragma once
// The game's tunables, read once from "./data/delvo.ini" before anything else.

#include "settings/controls.h"

// Longest directory prefix a text setting may hold, NUL excluded.
constexpr int SettingsPathMax = 1023;
// Longest sound driver alias, NUL excluded.
constexpr int SettingsDriverMax = 31;

struct Settings {
    int fullscreen;        // FULLSCREEN: hardware surface, bitmaps converted to the display format
    int defaultFps;        // DEFAULT_FPS: frame rate of every screen loop
    int fpsIncreaseSpeed;  // FPS_INCREASE_SPEED: kept for old settings files
    int airDecreaseWait;   // AIR_DECREASE_WAIT: starting airWait
    int airDownSpeed;      // AIR_DOWN_SPEED: airWait lost per stage passed
    int climbWait;         // CLIMB_WAIT: push frames before a climb
    int airInterval;       // AIR_INTERVAL: base rows between air capsules
    int joyConfirm;        // JOY_CONFIRM: kept for old settings files
    int joyCancel;         // JOY_CANCEL: kept for old settings files
    int joyEnabled;        // JOY_ENABLED: open a joystick
    int joystickNumber;    // JOYSTICK_NUMBER: which joystick
    char bitmapsDir[SettingsPathMax + 1];     // BITMAPSDIR: prefix of the listed bitmaps
    char playerDir[SettingsPathMax + 1];      // PLAYERDIR: player list and bitmaps
    int cpuClock;                             // CPU_CLOCK: processor clock in MHz (handheld)
    unsigned char ramTweak;                   // RAM_TWEAK: kept for old settings files
    unsigned char tvOffsetX;                  // TV_OFFSET_X: picture position on a television
    unsigned char tvOffsetY;                  // TV_OFFSET_Y
    signed char generalVolume;                // GENERAL_VOLUME: percent, changed by the volume buttons
    unsigned char showFps;                    // SHOW_FPS: draw the measured frame rate
    int sampleRate;                           // SAMPLE_RATE: mixing rate in Hz
    int windowScale;                          // WINDOW_SCALE: desktop window size as a multiple of 320x240
    int windowFullscreen;                     // WINDOW_FULLSCREEN: the desktop window starts in full screen
    char soundDriver[SettingsDriverMax + 1];  // SOUND_DRIVER: libmikmod driver alias, "" for the default
    int attractMode;                          // ATTRACT_MODE: the title plays a demo when left alone
    // KEY_LEFT..KEY_QUIT: each control's key, an index of ControlKeyNames;
    // PAD_LEFT..PAD_QUIT: its pad button, a PadName. A name the lists lack
    // gives the control its default; a set with two controls on one key or
    // button is all its defaults.
    int keyControls[ControlCount];
    int padControls[ControlCount];
};

extern Settings settings;

// Where LoadSettings reads from.
extern const char* const SettingsPath;

// Sets every field to its default.
void ResetSettings();

// First step of the main sequence: defaults, then "./data/delvo.ini" over them.
void LoadSettings();

// Writes a changed volume back into the settings file at path: the value of
// the GENERAL_VOLUME line that LoadSettings reads is replaced (a line is
// added when there is none) and every other byte stays as it was. Written
// beside the file, flushed, then put in its place, so that a cut leaves the
// old file whole. -1 (after "ERROR:cant write %s at SaveVolumeSetting()")
// when it cannot be read back or written; the file is then left alone.
int SaveVolumeSetting(const char* path, int volume);

#include <string>

// One key's new value, as the settings file writes it ("YES"/"NO" for a flag).
struct SettingValue {
    const char* key;
    std::string value;
};

// SaveVolumeSetting for any keys: each key's line that LoadSettings obeys
// gets the new value (a line is added for a key without one), every other
// byte stays. -1 (after "ERROR:cant write %s at SaveSettingValues()") when
// the file cannot be read back or written; it is then left alone.
int SaveSettingValues(const char* path, const SettingValue* values, int count);

// LoadSettings with another file; -1 (after the "cant open" message) when it cannot be read.
int LoadSettingsFrom(const char* path);
