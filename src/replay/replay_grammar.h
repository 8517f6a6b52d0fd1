#pragma once
// What the replay files' reader and writer share inside src/replay: the
// limits of what the game writes, the header's magic, the settings' names
// and the letters of the held flags.

#include <cstring>

#include "input/frame_input.h"
#include "replay/replay_text.h"
#include "settings/settings.h"

constexpr long ReplayMaxFrames = 100000000L;  // over 19 days at 60 frames a second
constexpr int ReplayMaxReadsPerFrame = 1024;
// Draws made before a game: far more than a real run makes (a stage takes
// about 1,300 and none is passed or lost in under 250 frames, so over a
// month of play at 60 frames a second), and within the handheld's 32 bits.
constexpr unsigned long ReplayMaxDraws = 1000000000ul;
extern const char* const ReplayMagic;

// The settings that change play, once: each one's name in the file, its
// place in a ReplaySettings and in the settings record, in file order.
constexpr int ReplaySettingCount = 5;
struct ReplaySettingField {
    const char* name;
    int ReplaySettings::*field;
    int Settings::*setting;
};
extern const ReplaySettingField ReplaySettingFields[ReplaySettingCount];

// One letter per flag, in flag order, after a sample's "D".
extern const char ReplayFlagLetters[InputCount + 1];

inline ReplayRead EmptyRead(int kind) {
    ReplayRead read;
    memset(&read, 0, sizeof read);
    read.kind = kind;
    read.button = -1;
    read.other = PlatformEventNone;
    return read;
}
