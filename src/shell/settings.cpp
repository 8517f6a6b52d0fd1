#include "shell/settings.h"

#include <climits>
#include <cstdio>
#include <cstdlib>
#include <cstring>

Settings settings;
const char* const SettingsPath = "./data/delvo.ini";

namespace {

// Room for "player.txt" after the player directory in a path of SettingsPathMax.
constexpr int PlayerListNameLength = 10;

enum ValueKind { KindNumber, KindByte, KindFlag, KindFlag8, KindText };

struct Key {
    const char* name;
    ValueKind kind;
    void* field;
    int textMax;  // longest value a text field takes
    const char* noValueText;  // what a text key without a value gives
};

// Decimal integer with an optional sign, stopping at the first non-digit; no
// digits gives 0. Values beyond a 32-bit int are clamped instead of overflowing.
int ParseNumber(const char* text) {
    long long v = strtoll(text, nullptr, 10);
    if (v > INT_MAX) return INT_MAX;
    if (v < INT_MIN) return INT_MIN;
    return static_cast<int>(v);
}

void StoreValue(const Key& key, const char* value) {
    switch (key.kind) {
    case KindNumber:
        if (value) *static_cast<int*>(key.field) = ParseNumber(value);
        break;
    case KindByte:
        // Only the low 8 bits are kept: 300 is 44, -1 is 255.
        if (value) *static_cast<unsigned char*>(key.field) =
            static_cast<unsigned char>(static_cast<unsigned>(ParseNumber(value)) & 0xFF);
        break;
    case KindFlag:
        // A flag is set by exactly "YES"; a missing value clears it.
        *static_cast<int*>(key.field) = (value && strcmp(value, "YES") == 0) ? 1 : 0;
        break;
    case KindFlag8:
        *static_cast<unsigned char*>(key.field) = (value && strcmp(value, "YES") == 0) ? 1 : 0;
        break;
    case KindText: {
        const char* text = value ? value : key.noValueText;
        // A path that does not fit is refused rather than cut to a wrong one.
        if (strlen(text) > static_cast<size_t>(key.textMax)) break;
        strcpy(static_cast<char*>(key.field), text);
        break;
    }
    }
}

}  // namespace

void ResetSettings() {
    memset(&settings, 0, sizeof settings);
    settings.fullscreen = 0;
    settings.defaultFps = 60;
    settings.fpsIncreaseSpeed = 2;
    settings.airDecreaseWait = 50;
    settings.airDownSpeed = 3;
    settings.climbWait = 9;
    settings.airInterval = 10;
    settings.joyConfirm = 0;
    settings.joyCancel = 1;
    settings.joyEnabled = 1;
    settings.joystickNumber = 0;
    strcpy(settings.bitmapsDir, "./data/bmp/");
    strcpy(settings.playerDir, "./player/");
    settings.cpuClock = 66;
    settings.ramTweak = 0;
    settings.tvOffsetX = 0;
    settings.tvOffsetY = 0;
    settings.generalVolume = 75;
    settings.showFps = 0;
    settings.sampleRate = 44100;
    settings.windowScale = 3;
    settings.soundDriver[0] = '\0';
    settings.attractMode = 1;
}

int LoadSettingsFrom(const char* path) {
    ResetSettings();
    FILE* file = fopen(path, "r");
    if (!file) {
        fprintf(stderr, "ERROR:cant open %s\n", path);
        return -1;
    }

    const Key keys[] = {
        {"FULLSCREEN", KindFlag, &settings.fullscreen, 0, nullptr},
        {"DEFAULT_FPS", KindNumber, &settings.defaultFps, 0, nullptr},
        {"FPS_INCREASE_SPEED", KindNumber, &settings.fpsIncreaseSpeed, 0, nullptr},
        {"AIR_DECREASE_WAIT", KindNumber, &settings.airDecreaseWait, 0, nullptr},
        {"AIR_DOWN_SPEED", KindNumber, &settings.airDownSpeed, 0, nullptr},
        {"CLIMB_WAIT", KindNumber, &settings.climbWait, 0, nullptr},
        {"AIR_INTERVAL", KindNumber, &settings.airInterval, 0, nullptr},
        {"JOY_CONFIRM", KindNumber, &settings.joyConfirm, 0, nullptr},
        {"JOY_CANCEL", KindNumber, &settings.joyCancel, 0, nullptr},
        {"JOY_ENABLED", KindFlag, &settings.joyEnabled, 0, nullptr},
        {"JOYSTICK_NUMBER", KindNumber, &settings.joystickNumber, 0, nullptr},
        {"BITMAPSDIR", KindText, settings.bitmapsDir, SettingsPathMax, "./data/bmp/"},
        // The player list name is appended to this one, so it must leave room.
        {"PLAYERDIR", KindText, settings.playerDir, SettingsPathMax - PlayerListNameLength,
         "./data/bmp/pelkor/"},
        {"CPU_CLOCK", KindNumber, &settings.cpuClock, 0, nullptr},
        {"RAM_TWEAK", KindFlag8, &settings.ramTweak, 0, nullptr},
        {"TV_OFFSET_X", KindByte, &settings.tvOffsetX, 0, nullptr},
        {"TV_OFFSET_Y", KindByte, &settings.tvOffsetY, 0, nullptr},
        {"GENERAL_VOLUME", KindByte, &settings.generalVolume, 0, nullptr},
        {"SHOW_FPS", KindFlag8, &settings.showFps, 0, nullptr},
        {"SAMPLE_RATE", KindNumber, &settings.sampleRate, 0, nullptr},
        {"WINDOW_SCALE", KindNumber, &settings.windowScale, 0, nullptr},
        {"SOUND_DRIVER", KindText, settings.soundDriver, SettingsDriverMax, ""},
        {"ATTRACT_MODE", KindFlag, &settings.attractMode, 0, nullptr},
    };

    // A longer line arrives in pieces, each read as a line of its own.
    char line[4096];
    while (fgets(line, sizeof line, file)) {
        if (line[0] == '#' || line[0] == '\r' || line[0] == '\n') continue;
        const char* separators = "\t\r\n #";
        char* save = nullptr;
        char* name = strtok_r(line, separators, &save);
        if (!name) continue;
        char* value = strtok_r(nullptr, separators, &save);
        for (const Key& key : keys) {
            if (strcmp(key.name, name) == 0) {
                StoreValue(key, value);
                break;
            }
        }
    }
    fclose(file);

    return 0;
}

void LoadSettings() {
    LoadSettingsFrom(SettingsPath);
}
