#include "settings/settings.h"

#include "platform/file_places.h"
#include "platform/read_file.h"
#include "platform/storage.h"

#include <cerrno>
#include <climits>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <string>

Settings settings;
const char* const SettingsPath = "./data/delvo.ini";

namespace {

// Room for "player.txt" after the player directory in a path of SettingsPathMax.
constexpr int PlayerListNameLength = 10;

enum ValueKind { KindNumber, KindByte, KindPercent, KindFlag, KindFlag8, KindText };

struct Key {
    const char* name;
    ValueKind kind;
    void* field;
    int textMax;              // longest value a text field takes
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
        if (value)
            *static_cast<unsigned char*>(key.field) =
                static_cast<unsigned char>(static_cast<unsigned>(ParseNumber(value)) & 0xFF);
        break;
    case KindPercent:
        // 0..100 whatever the file says: kept in 8 bits, 1000 was -24, and -5
        // gave the effects a volume beyond the library's scale.
        if (value) {
            const int percent = ParseNumber(value);
            *static_cast<signed char*>(key.field) = static_cast<signed char>(percent < 0     ? 0
                                                                             : percent > 100 ? 100
                                                                                             : percent);
        }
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

// A KEY_ or PAD_ line: the binding it names, or the control's default for
// a name the list lacks (or none).
void StoreControl(const char* name, const char* value) {
    for (int c = 0; c < ControlCount; ++c) {
        if (strcmp(name, ControlKeySettings[c]) == 0) {
            const int key = ControlNameIndex(ControlKeyNames, ControlKeyNameCount, value);
            settings.keyControls[c] = key >= 0 ? key : DefaultKeyControls[c];
        } else if (strcmp(name, ControlPadSettings[c]) == 0) {
            const int button = ControlNameIndex(ControlPadNames, PadNameCount, value);
            settings.padControls[c] = button >= 0 ? button : DefaultPadControls[c];
        }
    }
}

// The reader's pieces: a line, or 4095 characters of a longer one.
constexpr size_t LinePiece = 4095;
const char* const Separators = "\t\r\n #";

bool IsSeparator(char c) {
    return c == '\0' || strchr(Separators, c) != nullptr;
}

// Where the value of the key's line that the reader obeys (the last one)
// stands: *at and *length, 0 long when the key stands alone; false when no
// line holds the key.
bool FindKeyValue(const std::string& text, const char* key, size_t* at, size_t* length) {
    bool found = false;
    for (size_t start = 0; start < text.size();) {
        size_t end = text.find('\n', start);
        end = end == std::string::npos ? text.size() : end + 1;
        if (end - start > LinePiece) end = start + LinePiece;
        const char first = text[start];
        if (first != '#' && first != '\r' && first != '\n') {
            size_t p = start;
            while (p < end && IsSeparator(text[p])) ++p;
            size_t keyEnd = p;
            while (keyEnd < end && !IsSeparator(text[keyEnd])) ++keyEnd;
            if (text.compare(p, keyEnd - p, key) == 0) {
                size_t value = keyEnd;
                while (value < end && IsSeparator(text[value])) ++value;
                size_t valueEnd = value;
                while (valueEnd < end && !IsSeparator(text[valueEnd])) ++valueEnd;
                found = true;
                // The key alone: its value goes straight after it.
                *at = value < end ? value : keyEnd;
                *length = value < end ? valueEnd - value : 0;
            }
        }
        start = end;
    }
    return found;
}

bool ReadWhole(const char* path, std::string* text) {
    FILE* file = OpenFileForReading(path, TextFileMaxBytes);
    if (!file) return errno == ENOENT;  // no file yet: the line makes one
    char buffer[4096];
    size_t got;
    while ((got = fread(buffer, 1, sizeof buffer, file)) > 0) text->append(buffer, got);
    const bool whole = !ferror(file);
    fclose(file);
    return whole;
}

}  // namespace

namespace {

// The key's value in the text put to value, every other byte as it was; a
// line is added when none holds the key.
void PutValue(std::string& text, const char* key, const std::string& value) {
    size_t at = 0, length = 0;
    if (!FindKeyValue(text, key, &at, &length)) {
        if (!text.empty() && text.back() != '\n') text += '\n';
        text += std::string(key) + " " + value + "\n";
    } else if (length == 0) {
        text.insert(at, " " + value);
    } else {
        text.replace(at, length, value);
    }
}

bool SaveValues(const char* path, const SettingValue* values, int count) {
    std::string text;
    if (!ReadWhole(path, &text)) return false;
    for (int i = 0; i < count; ++i) PutValue(text, values[i].key, values[i].value);
    return ReplaceFileSafely(path, text) == 0;
}

}  // namespace

int SaveVolumeSetting(const char* path, int volume) {
    const SettingValue value = {"GENERAL_VOLUME", std::to_string(volume)};
    if (SaveValues(path, &value, 1)) return 0;
    fprintf(stderr, "ERROR:cant write %s at SaveVolumeSetting()\n", path);
    return -1;
}

int SaveSettingValues(const char* path, const SettingValue* values, int count) {
    if (count <= 0 || SaveValues(path, values, count)) return 0;
    fprintf(stderr, "ERROR:cant write %s at SaveSettingValues()\n", path);
    return -1;
}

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
    settings.windowScale = 0;
    settings.windowFullscreen = 0;
    settings.soundDriver[0] = '\0';
    settings.attractMode = 1;
    for (int c = 0; c < ControlCount; ++c) {
        settings.keyControls[c] = DefaultKeyControls[c];
        settings.padControls[c] = DefaultPadControls[c];
    }
}

int LoadSettingsFrom(const char* path) {
    ResetSettings();
    // A volume save cut short leaves its new file beside the old one, which is whole.
    RemoveFile((std::string(path) + ".new").c_str());
    FILE* file = OpenFileForReading(path, TextFileMaxBytes);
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
        {"GENERAL_VOLUME", KindPercent, &settings.generalVolume, 0, nullptr},
        {"SHOW_FPS", KindFlag8, &settings.showFps, 0, nullptr},
        {"SAMPLE_RATE", KindNumber, &settings.sampleRate, 0, nullptr},
        {"WINDOW_SCALE", KindNumber, &settings.windowScale, 0, nullptr},
        {"WINDOW_FULLSCREEN", KindFlag, &settings.windowFullscreen, 0, nullptr},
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
        StoreControl(name, value);
    }
    fclose(file);
    if (!ControlSetUsable(settings.keyControls, ControlKeyNameCount))
        for (int c = 0; c < ControlCount; ++c) settings.keyControls[c] = DefaultKeyControls[c];
    if (!ControlSetUsable(settings.padControls, PadNameCount))
        for (int c = 0; c < ControlCount; ++c) settings.padControls[c] = DefaultPadControls[c];

    return 0;
}

void LoadSettings() {
    LoadSettingsFrom(SettingsPath);
}
