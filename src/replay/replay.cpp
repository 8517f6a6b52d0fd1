#include "replay/replay.h"

#include "platform/read_file.h"
#include "platform/storage.h"

#include <cerrno>
#include <climits>
#include <cstdio>
#include <cstring>

#include "field/field.h"
#include "field/game_state.h"
#include "field/play_state.h"
#include "field/stage.h"
#include "input/events.h"
#include "input/input.h"
#include "settings/settings.h"

const char* const ReplayGameVersion = "delvo-1";

int replayRecording = 0;
void (*replayFrameObserver)() = nullptr;
Replay lastReplay;
int lastReplayKept = 0;

namespace {

constexpr int NoGoalTime = 1000000;     // the time the rankings give a game that ended early
constexpr long MaxFrames = 100000000L;  // over 19 days at 60 frames a second
constexpr int MaxReadsPerFrame = 1024;
// Draws made before a game: far more than a real run makes (a stage takes
// about 1,300 and none is passed or lost in under 250 frames, so over a
// month of play at 60 frames a second), and within the handheld's 32 bits.
constexpr unsigned long MaxDraws = 1000000000ul;
const char* const Magic = "DELVO REPLAY ";
const char* const SettingNames[5] = {"AIR_DECREASE_WAIT", "AIR_DOWN_SPEED", "CLIMB_WAIT", "AIR_INTERVAL",
                                     "DEFAULT_FPS"};

int* SettingField(ReplaySettings& s, int i) {
    int* fields[5] = {&s.airDecreaseWait, &s.airDownSpeed, &s.climbWait, &s.airInterval, &s.defaultFps};
    return fields[i];
}

// The values the game itself gives each carried field, in file order; a file
// with any other was not written by it, and could take a rule's counter past
// an int in its first frames.
struct CarriedRange {
    int low, high;
};
// A count the longest replay cannot take past an int.
constexpr int CountMax = INT_MAX - static_cast<int>(MaxFrames);
const CarriedRange carriedRanges[ReplayCarriedCount] = {
    {-4, 4},                       // speedX: walking
    {-6, 6},                       // speedY: climbing to falling
    {INT_MIN, INT_MAX},            // climbPush: kept within an int by the rules
    {0, 1},                        // digLatch
    {0, CountMax},                 // walkFrames
    {0, 22 * ReplayCellCount},     // airRefill: 22 a capsule, every cell one
    {0, StageMessageFrames + 1},   // stageMessageFrames
    {0, 1},                        // airLossNotice
    {0, AirLossNoticeFrames + 1},  // airLossNoticeFrames
    {0, HudBlinkWrap - 1},         // hudBlinkCounter
};

void TakeCarried(Replay& r) {
    GameCarry c = TakeGameCarry();
    for (int i = 0; i < ReplayCarriedCount; ++i) r.carried[i] = *GameCarryValue(c, i);
    memcpy(r.removed, c.removed, sizeof r.removed);
}

ReplaySettings CurrentSettings() {
    return {settings.airDecreaseWait, settings.airDownSpeed, settings.climbWait, settings.airInterval,
            settings.defaultFps};
}

void ApplySettings(const ReplaySettings& s) {
    settings.airDecreaseWait = s.airDecreaseWait;
    settings.airDownSpeed = s.airDownSpeed;
    settings.climbWait = s.climbWait;
    settings.airInterval = s.airInterval;
    settings.defaultFps = s.defaultFps;
}

// One letter per flag, in flag order, after a sample's "D".
const char FlagLetters[InputCount + 1] = "udlrBAXYS+-";

// The flags the devices hold as CInputUpdate will fold them. The filter's
// memory of Alt+Return moves only with what is held, so taking it here
// first leaves it where CInputUpdate's own call then puts it.
int HeldFlags(const InputDevices& raw) {
    InputDevices devices = raw;
    PlatformFilterKeys(devices);
    int flags[InputCount] = {};
    FoldInputDevices(devices, flags);
    int held = 0;
    for (int i = 0; i < InputCount; ++i)
        if (flags[i]) held |= 1 << i;
    return held;
}

void PutHeld(int held, InputDevices* devices) {
    memset(devices, 0, sizeof *devices);
    for (int i = 0; i < InputCount; ++i)
        if (held & (1 << i)) HoldInput(devices, i);
}

bool SameRead(const ReplayRead& a, const ReplayRead& b) {
    if (a.kind != b.kind) return false;
    if (a.kind == ReplayReadEvent) return a.button == b.button && a.other == b.other;
    if (a.kind == ReplayReadDevices) return a.held == b.held;
    return true;
}

ReplayRead EmptyRead(int kind) {
    ReplayRead read;
    memset(&read, 0, sizeof read);
    read.kind = kind;
    read.button = -1;
    read.other = PlatformEventNone;
    return read;
}

// ---- Text ----

void AppendRead(std::string& out, const ReplayRead& read) {
    char token[16];
    switch (read.kind) {
    case ReplayReadEmpty: out += " ."; return;
    case ReplayReadEvent:
        if (read.button >= 0) {
            snprintf(token, sizeof token, " j%d", read.button);
            out += token;
        } else {
            out += read.other == PlatformEventQuit ? " Q" : " F";
        }
        return;
    default:
        out += " D";
        for (int i = 0; i < InputCount; ++i)
            if (read.held & (1 << i)) out += FlagLetters[i];
        return;
    }
}

// A cursor over the bytes, one line at a time.
struct Lines {
    const char* p;
    const char* end;
    int number;
    // The next line without its line end in [*start, *stop); false at the end
    // or when the last line has no line end.
    bool Next(const char** start, const char** stop) {
        if (p >= end) return false;
        const char* nl = static_cast<const char*>(memchr(p, '\n', static_cast<size_t>(end - p)));
        if (!nl) return false;
        *start = p;
        *stop = nl;
        p = nl + 1;
        ++number;
        return true;
    }
};

// Words of one line, split at single blanks.
struct Words {
    const char* p;
    const char* end;
    // The next word; false when none is left.
    bool Next(const char** start, size_t* length) {
        if (p >= end) return false;
        const char* q = p;
        while (q < end && *q != ' ') ++q;
        *start = p;
        *length = static_cast<size_t>(q - p);
        p = q < end ? q + 1 : q;
        return *length > 0;
    }
    bool Done() const { return p >= end; }
};

bool WordIs(const char* word, size_t length, const char* text) {
    return strlen(text) == length && memcmp(word, text, length) == 0;
}

// A decimal number of at most 12 digits with an optional minus sign, within [low, high].
bool ReadLong(const char* word, size_t length, long long low, long long high, long long* value) {
    size_t i = 0;
    bool negative = false;
    if (length > 0 && word[0] == '-') {
        negative = true;
        i = 1;
    }
    if (i == length || length - i > 12) return false;
    // Written one way only: no leading zero, no "-0".
    if (word[i] == '0' && (length - i > 1 || negative)) return false;
    long long v = 0;
    for (; i < length; ++i) {
        if (word[i] < '0' || word[i] > '9') return false;
        v = v * 10 + (word[i] - '0');
    }
    if (negative) v = -v;
    if (v < low || v > high) return false;
    *value = v;
    return true;
}

bool ReadHex(const char* word, size_t length, uint32_t* value) {
    if (length != 8) return false;
    uint32_t v = 0;
    for (size_t i = 0; i < length; ++i) {
        const char c = word[i];
        int digit;
        if (c >= '0' && c <= '9')
            digit = c - '0';
        else if (c >= 'a' && c <= 'f')
            digit = c - 'a' + 10;
        else
            return false;
        v = v * 16 + static_cast<uint32_t>(digit);
    }
    *value = v;
    return true;
}

// "key value..." with the key given; the words after it in *words.
bool LineWithKey(Lines& lines, const char* key, Words* words) {
    const char *start, *stop;
    if (!lines.Next(&start, &stop)) return false;
    *words = Words{start, stop};
    const char* word;
    size_t length;
    return words->Next(&word, &length) && WordIs(word, length, key);
}

// One number after the key, and nothing more.
bool NumberLine(Lines& lines, const char* key, long long low, long long high, long long* value) {
    Words words;
    if (!LineWithKey(lines, key, &words)) return false;
    const char* word;
    size_t length;
    return words.Next(&word, &length) && ReadLong(word, length, low, high, value) && words.Done();
}

// "D" and the letters of the flags held, in flag order.
bool ParseHeld(const char* word, size_t length, int* held) {
    *held = 0;
    int last = -1;
    for (size_t i = 1; i < length; ++i) {
        const char* at = static_cast<const char*>(memchr(FlagLetters, word[i], InputCount));
        if (!at) return false;
        const int index = static_cast<int>(at - FlagLetters);
        if (index <= last) return false;
        last = index;
        *held |= 1 << index;
    }
    return true;
}

int Fail(ReplayProblem* problem, int kind, int line = 0) {
    if (problem) *problem = ReplayProblem{kind, 0, line};
    return -1;
}

// The body between the header's "held" line and "sum": runs, checks, end, result.
int ParseBody(Lines& lines, Replay& r, ReplayProblem* problem) {
    long frames = 0;
    for (;;) {
        const char *start, *stop;
        if (!lines.Next(&start, &stop)) return Fail(problem, ReplayCutShort);
        Words words{start, stop};
        const char* word;
        size_t length;
        if (!words.Next(&word, &length)) return Fail(problem, ReplayDamaged, lines.number);
        if (WordIs(word, length, "run")) {
            long long count;
            if (!words.Next(&word, &length) || !ReadLong(word, length, 1, MaxFrames, &count) ||
                frames + count > MaxFrames)
                return Fail(problem, ReplayDamaged, lines.number);
            // A run never reaches past the next check value.
            const long nextCheck = (frames / ReplayCheckInterval + 1) * ReplayCheckInterval;
            if (frames + count > nextCheck) return Fail(problem, ReplayDamaged, lines.number);
            ReplayRun run = {static_cast<long>(count), static_cast<int>(r.reads.size()), 0};
            while (words.Next(&word, &length)) {
                ReplayRead read = EmptyRead(ReplayReadEmpty);
                if (WordIs(word, length, ".")) {
                    read.kind = ReplayReadEmpty;
                } else if (WordIs(word, length, "Q")) {
                    read.kind = ReplayReadEvent;
                    read.other = PlatformEventQuit;
                } else if (WordIs(word, length, "F")) {
                    read.kind = ReplayReadEvent;
                    read.other = PlatformEventFocusLost;
                } else if (word[0] == 'D') {
                    read.kind = ReplayReadDevices;
                    if (!ParseHeld(word, length, &read.held))
                        return Fail(problem, ReplayDamaged, lines.number);
                } else if (word[0] == 'j') {
                    long long button;
                    if (!ReadLong(word + 1, length - 1, 0, ReplayMaxEventButton, &button))
                        return Fail(problem, ReplayDamaged, lines.number);
                    read.kind = ReplayReadEvent;
                    read.button = static_cast<int>(button);
                } else {
                    return Fail(problem, ReplayDamaged, lines.number);
                }
                if (run.readCount >= MaxReadsPerFrame) return Fail(problem, ReplayDamaged, lines.number);
                r.reads.push_back(read);
                ++run.readCount;
            }
            if (!words.Done()) return Fail(problem, ReplayDamaged, lines.number);
            frames += run.frames;
            r.runs.push_back(run);
        } else if (WordIs(word, length, "check")) {
            long long frame;
            uint32_t value;
            if (!words.Next(&word, &length) || !ReadLong(word, length, 1, MaxFrames, &frame) ||
                frame != frames || frame % ReplayCheckInterval != 0 ||
                (!r.checks.empty() && r.checks.back().frame == frame) || !words.Next(&word, &length) ||
                !ReadHex(word, length, &value) || !words.Done())
                return Fail(problem, ReplayDamaged, lines.number);
            r.checks.push_back({frames, value});
        } else if (WordIs(word, length, "end")) {
            long long frame;
            if (!words.Next(&word, &length) || !ReadLong(word, length, 0, MaxFrames, &frame) ||
                frame != frames || !words.Next(&word, &length) || !ReadHex(word, length, &r.endCheck) ||
                !words.Done())
                return Fail(problem, ReplayDamaged, lines.number);
            // Every 600th frame has its check value.
            if (static_cast<long>(r.checks.size()) != frames / ReplayCheckInterval)
                return Fail(problem, ReplayDamaged, lines.number);
            r.frames = frames;
            break;
        } else {
            return Fail(problem, ReplayDamaged, lines.number);
        }
    }
    Words words;
    if (!LineWithKey(lines, "result", &words)) return Fail(problem, ReplayDamaged, lines.number);
    const char* word;
    size_t length;
    if (!words.Next(&word, &length)) return Fail(problem, ReplayDamaged, lines.number);
    if (WordIs(word, length, "lost"))
        r.ending = ReplayEndLost;
    else if (WordIs(word, length, "goal"))
        r.ending = ReplayEndGoal;
    else
        return Fail(problem, ReplayDamaged, lines.number);
    int* values[3] = {&r.score, &r.depth, &r.time};
    for (int* value : values) {
        long long v;
        if (!words.Next(&word, &length) || !ReadLong(word, length, INT_MIN, INT_MAX, &v))
            return Fail(problem, ReplayDamaged, lines.number);
        *value = static_cast<int>(v);
    }
    if (!words.Done()) return Fail(problem, ReplayDamaged, lines.number);
    return 0;
}

// ---- Recording and playback ----

enum Mode { ModeOff, ModeRecording, ModePlaying };

struct Session {
    int mode = ModeOff;
    void (*savedDevices)(const CInput*, InputDevices*) = nullptr;
    int (*savedEvents)(int*, int*) = nullptr;
    // Recording.
    Replay recording;
    std::vector<ReplayRead> frameReads;
    bool runOpen = false;
    // Playback.
    const Replay* playing = nullptr;
    int stopKey = ReplayStopOnStart;
    size_t runIndex = 0;
    long frameInRun = 0;
    int readInFrame = 0;
    long framesPlayed = 0;
    size_t checkIndex = 0;
    bool stopped = false, closeSeen = false, playedThrough = false, realSampled = false;
    long differenceFrame = -1;
    const char* difference = "";
    ReplaySettings savedSettings{};
    unsigned savedSeed = 0;
    unsigned long savedDraws = 0;
    InputDevices realHeld;  // what the watcher held at the last look
    // The game that was there before the playback, put back after it.
    Field fieldBefore;
    PlayState playBefore;
};

// Static: it holds a whole field.
Session session;

void RecordRead(const ReplayRead& read) {
    session.frameReads.push_back(read);
}

void RecordingDevices(const CInput* input, InputDevices* devices) {
    if (session.savedDevices) session.savedDevices(input, devices);
    ReplayRead read = EmptyRead(ReplayReadDevices);
    read.held = HeldFlags(*devices);
    RecordRead(read);
}

int RecordingEvent(int* button, int* other) {
    for (;;) {
        const int got = session.savedEvents ? session.savedEvents(button, other) : 0;
        if (!got) {
            RecordRead(EmptyRead(ReplayReadEmpty));
            return 0;
        }
        // Every reader takes events until the queue is empty and ignores these,
        // so leaving them out changes nothing.
        if (*button < 0 && *other == PlatformEventNone) continue;
        ReplayRead read = EmptyRead(ReplayReadEvent);
        read.button = *button;
        read.other = *other;
        RecordRead(read);
        return 1;
    }
}

void RestoreSeams() {
    if (session.savedDevices) inputReadDevices = session.savedDevices;
    if (session.savedEvents) eventSource = session.savedEvents;
    session.savedDevices = nullptr;
    session.savedEvents = nullptr;
}

void InstallSeams(void (*devices)(const CInput*, InputDevices*), int (*events)(int*, int*)) {
    session.savedDevices = inputReadDevices;
    session.savedEvents = eventSource;
    inputReadDevices = devices;
    eventSource = events;
}

void Diverge(const char* what, long frame) {
    if (session.differenceFrame < 0) {
        session.differenceFrame = frame;
        session.difference = what;
    }
    session.stopped = true;
}

const ReplayRead* NextRecordedRead() {
    const Replay& r = *session.playing;
    if (session.runIndex >= r.runs.size()) return nullptr;
    const ReplayRun& run = r.runs[session.runIndex];
    if (session.readInFrame >= run.readCount) return nullptr;
    return &r.reads[static_cast<size_t>(run.firstRead + session.readInFrame)];
}

// What the watcher does meanwhile: a close ends everything; the stop key ends the playback.
void WatchRealDevices() {
    int button, other;
    while (session.savedEvents && session.savedEvents(&button, &other)) {
        if (other == PlatformEventQuit) {
            session.closeSeen = true;
            session.stopped = true;
        }
        if (button == JoyButtonStart || (button >= 0 && session.stopKey == ReplayStopOnAnyKey))
            session.stopped = true;
    }
    if (session.stopKey != ReplayStopOnAnyKey || session.realSampled || !session.savedDevices) return;
    // Once a frame: a key or button that has gone down since the last look.
    session.realSampled = true;
    InputDevices real;
    memset(&real, 0, sizeof real);
    session.savedDevices(inputState, &real);
    for (int b = 0; b < InputJoyButtons; ++b)
        if (real.buttons[b] == 1 && session.realHeld.buttons[b] != 1) session.stopped = true;
    for (int k = 0; k < InputKeyRoom; ++k)
        if (real.keys[k] == 1 && session.realHeld.keys[k] != 1) session.stopped = true;
    session.realHeld = real;
}

int PlaybackEvent(int* button, int* other) {
    *button = -1;
    *other = PlatformEventNone;
    WatchRealDevices();
    if (session.stopped) return 0;
    const ReplayRead* read = NextRecordedRead();
    if (!read || read->kind == ReplayReadDevices) {
        Diverge(read ? "the events were read where the devices were sampled"
                     : "the events were read more often than recorded",
                session.framesPlayed + 1);
        return 0;
    }
    ++session.readInFrame;
    if (read->kind == ReplayReadEmpty) return 0;
    *button = read->button;
    *other = read->other;
    return 1;
}

void PlaybackDevices(const CInput*, InputDevices* devices) {
    memset(devices, 0, sizeof *devices);
    if (session.stopped) return;
    const ReplayRead* read = NextRecordedRead();
    if (!read || read->kind != ReplayReadDevices) {
        Diverge(read ? "the devices were sampled where events were read"
                     : "the devices were sampled more often than recorded",
                session.framesPlayed + 1);
        return;
    }
    ++session.readInFrame;
    PutHeld(read->held, devices);
}

int Depth() {
    return playState.stage * 100 + playState.playerY / CellSize - 4;
}

}  // namespace

uint32_t ReplayStateCheck() {
    return GameStateHash();
}

GameCarry ReplayCarry(const Replay& r) {
    GameCarry c;
    for (int i = 0; i < ReplayCarriedCount; ++i) *GameCarryValue(c, i) = r.carried[i];
    memcpy(c.removed, r.removed, sizeof c.removed);
    return c;
}

std::string FormatReplay(const Replay& r) {
    std::string out;
    char line[160];
    snprintf(line, sizeof line, "%s%d\ngame %s\nseed %u\ndraws %lu\n", Magic, ReplayFormatVersion,
             r.gameVersion, r.seed, r.draws);
    out += line;
    ReplaySettings s = r.settings;
    for (int i = 0; i < 5; ++i) {
        snprintf(line, sizeof line, "setting %s %d\n", SettingNames[i], *SettingField(s, i));
        out += line;
    }
    out += "held";
    for (int i = 0; i < InputCount; ++i) out += r.held[i] ? " 1" : " 0";
    out += "\ncarried";
    for (int i = 0; i < ReplayCarriedCount; ++i) {
        snprintf(line, sizeof line, " %d", r.carried[i]);
        out += line;
    }
    out += "\nremoved";
    for (int i = 0; i < ReplayCellWords; ++i) {
        snprintf(line, sizeof line, " %08x", r.removed[i]);
        out += line;
    }
    out += "\n";
    long frames = 0;
    size_t check = 0;
    for (const ReplayRun& run : r.runs) {
        snprintf(line, sizeof line, "run %ld", run.frames);
        out += line;
        for (int i = 0; i < run.readCount; ++i)
            AppendRead(out, r.reads[static_cast<size_t>(run.firstRead + i)]);
        out += "\n";
        frames += run.frames;
        while (check < r.checks.size() && r.checks[check].frame <= frames) {
            snprintf(line, sizeof line, "check %ld %08x\n", r.checks[check].frame, r.checks[check].value);
            out += line;
            ++check;
        }
    }
    snprintf(line, sizeof line, "end %ld %08x\nresult %s %d %d %d\n", r.frames, r.endCheck,
             r.ending == ReplayEndGoal ? "goal" : "lost", r.score, r.depth, r.time);
    out += line;
    snprintf(line, sizeof line, "sum %08x\n", FnvHash(FnvStart, out.data(), out.size()));
    out += line;
    return out;
}

int ParseReplay(const char* bytes, size_t size, Replay& r, ReplayProblem* problem) {
    r = Replay{};
    if (!bytes) return Fail(problem, ReplayNotAReplay);
    if (size > ReplayMaxBytes) return Fail(problem, ReplayTooLarge);
    const size_t magicLength = strlen(Magic);
    if (size < magicLength || memcmp(bytes, Magic, magicLength) != 0) return Fail(problem, ReplayNotAReplay);
    // The format comes first, so that a newer file is named as such even if
    // nothing after it reads.
    Lines lines{bytes, bytes + size, 0};
    long long version;
    {
        const char *start, *stop;
        if (!lines.Next(&start, &stop)) return Fail(problem, ReplayCutShort);
        if (!ReadLong(start + magicLength, static_cast<size_t>(stop - start) - magicLength, 1, INT_MAX,
                      &version))
            return Fail(problem, ReplayNotAReplay);
    }
    if (version > ReplayFormatVersion) {
        if (problem) *problem = ReplayProblem{ReplayNewer, static_cast<int>(version), 0};
        return -1;
    }
    if (version != ReplayFormatVersion) return Fail(problem, ReplayNotAReplay);
    // Text only, words apart by single blanks: no control byte, no empty
    // line, no blank at either end of a line or next to another.
    int line = 1;
    for (size_t i = 0; i < size; ++i) {
        const unsigned char c = static_cast<unsigned char>(bytes[i]);
        const unsigned char before = i > 0 ? static_cast<unsigned char>(bytes[i - 1]) : '\n';
        if ((c < 32 && c != '\n') || c > 126) return Fail(problem, ReplayDamaged, line);
        if ((c == ' ' || c == '\n') && (before == ' ' || before == '\n'))
            return Fail(problem, ReplayDamaged, line);
        if (c == '\n') ++line;
    }
    // The last line is the check sum over everything before it.
    if (bytes[size - 1] != '\n') return Fail(problem, ReplayCutShort);
    size_t last = size - 1;
    while (last > 0 && bytes[last - 1] != '\n') --last;
    const char* sumLine = bytes + last;
    const size_t sumLength = size - 1 - last;
    uint32_t sum;
    if (sumLength != 12 || memcmp(sumLine, "sum ", 4) != 0 || !ReadHex(sumLine + 4, 8, &sum))
        return Fail(problem, ReplayCutShort);
    if (sum != FnvHash(FnvStart, bytes, last)) return Fail(problem, ReplayBadSum);
    lines.end = sumLine;

    Words words;
    if (!LineWithKey(lines, "game", &words)) return Fail(problem, ReplayDamaged, lines.number);
    const char* word;
    size_t length;
    if (!words.Next(&word, &length) || length >= sizeof r.gameVersion || !words.Done())
        return Fail(problem, ReplayDamaged, lines.number);
    memcpy(r.gameVersion, word, length);
    r.gameVersion[length] = '\0';
    long long value;
    if (!NumberLine(lines, "seed", 0, UINT_MAX, &value)) return Fail(problem, ReplayDamaged, lines.number);
    r.seed = static_cast<unsigned>(value);
    if (!NumberLine(lines, "draws", 0, static_cast<long long>(MaxDraws), &value))
        return Fail(problem, ReplayDamaged, lines.number);
    r.draws = static_cast<unsigned long>(value);
    for (int i = 0; i < 5; ++i) {
        if (!LineWithKey(lines, "setting", &words) || !words.Next(&word, &length) ||
            !WordIs(word, length, SettingNames[i]) || !words.Next(&word, &length) ||
            !ReadLong(word, length, INT_MIN, INT_MAX, &value) || !words.Done())
            return Fail(problem, ReplayDamaged, lines.number);
        *SettingField(r.settings, i) = static_cast<int>(value);
    }
    if (!LineWithKey(lines, "held", &words)) return Fail(problem, ReplayDamaged, lines.number);
    for (int i = 0; i < InputCount; ++i) {
        if (!words.Next(&word, &length) || !ReadLong(word, length, 0, 1, &value))
            return Fail(problem, ReplayDamaged, lines.number);
        r.held[i] = static_cast<int>(value);
    }
    if (!words.Done()) return Fail(problem, ReplayDamaged, lines.number);
    if (!LineWithKey(lines, "carried", &words)) return Fail(problem, ReplayDamaged, lines.number);
    for (int i = 0; i < ReplayCarriedCount; ++i) {
        if (!words.Next(&word, &length) ||
            !ReadLong(word, length, carriedRanges[i].low, carriedRanges[i].high, &value))
            return Fail(problem, ReplayDamaged, lines.number);
        r.carried[i] = static_cast<int>(value);
    }
    if (!words.Done()) return Fail(problem, ReplayDamaged, lines.number);
    if (!LineWithKey(lines, "removed", &words)) return Fail(problem, ReplayDamaged, lines.number);
    for (int i = 0; i < ReplayCellWords; ++i)
        if (!words.Next(&word, &length) || !ReadHex(word, length, &r.removed[i]))
            return Fail(problem, ReplayDamaged, lines.number);
    // No cell past the field's last.
    if (!words.Done() || (r.removed[ReplayCellWords - 1] >> (ReplayCellCount % 32)) != 0)
        return Fail(problem, ReplayDamaged, lines.number);
    if (ParseBody(lines, r, problem) != 0) return -1;
    // Nothing between the result and the sum.
    if (lines.p != lines.end) return Fail(problem, ReplayDamaged, lines.number + 1);
    if (problem) *problem = ReplayProblem{ReplayFine, 0, 0};
    return 0;
}

uint32_t ReplayTextSum(const char* bytes, size_t size) {
    return FnvHash(FnvStart, bytes, size);
}

std::string ReplayProblemText(const char* path, const ReplayProblem& problem) {
    char text[1200];
    switch (problem.kind) {
    case ReplayNotAReplay:
        snprintf(text, sizeof text, "ERROR:%s is not a replay at LoadReplay()", path);
        break;
    case ReplayNewer:
        snprintf(text, sizeof text,
                 "ERROR:%s is a replay of format %d, this game reads format %d at LoadReplay()", path,
                 problem.version, ReplayFormatVersion);
        break;
    case ReplayCutShort: snprintf(text, sizeof text, "ERROR:%s is cut short at LoadReplay()", path); break;
    case ReplayBadSum:
        snprintf(text, sizeof text, "ERROR:%s is damaged (its check sum differs) at LoadReplay()", path);
        break;
    case ReplayTooLarge:
        snprintf(text, sizeof text, "ERROR:%s is too large for a replay at LoadReplay()", path);
        break;
    default:
        snprintf(text, sizeof text, "ERROR:%s is damaged at line %d at LoadReplay()", path, problem.line);
        break;
    }
    return text;
}

int LoadReplay(const char* path, Replay& replay) {
    FILE* file = OpenFileForReading(path, ReplayMaxBytes);
    if (!file) {
        if (errno == EFBIG)
            fprintf(stderr, "%s\n", ReplayProblemText(path, ReplayProblem{ReplayTooLarge, 0, 0}).c_str());
        else
            fprintf(stderr, "ERROR:cant open %s\n", path);
        return -1;
    }
    std::string bytes;
    char buffer[65536];
    size_t got;
    while ((got = fread(buffer, 1, sizeof buffer, file)) > 0) {
        bytes.append(buffer, got);
        if (bytes.size() > ReplayMaxBytes) break;
    }
    const bool failed = ferror(file) != 0;
    fclose(file);
    if (failed) {
        fprintf(stderr, "ERROR:cant open %s\n", path);
        return -1;
    }
    ReplayProblem problem;
    if (ParseReplay(bytes.data(), bytes.size(), replay, &problem) != 0) {
        fprintf(stderr, "%s\n", ReplayProblemText(path, problem).c_str());
        return -1;
    }
    return 0;
}

int SaveReplay(const Replay& replay, const char* path) {
    if (ReplaceFileSafely(path, FormatReplay(replay)) != 0) {
        ReportSafeWriteFailure(path);
        return -1;
    }
    return 0;
}

void ReplayGameStarts() {
    if (session.mode == ModePlaying) return;
    if (session.mode == ModeRecording) RestoreSeams();  // a game begun again before it ended
    session.mode = ModeOff;
    if (!replayRecording) return;
    Replay& r = session.recording;
    r = Replay{};
    snprintf(r.gameVersion, sizeof r.gameVersion, "%s", ReplayGameVersion);
    r.seed = randomSeed;
    r.draws = randomDraws;
    r.settings = CurrentSettings();
    for (int i = 0; i < InputCount; ++i) r.held[i] = inputState ? inputState->wasDown[i] : 0;
    TakeCarried(r);
    session.frameReads.clear();
    session.runOpen = false;
    InstallSeams(RecordingDevices, RecordingEvent);
    session.mode = ModeRecording;
}

void ReplayFrameDone() {
    if (replayFrameObserver) replayFrameObserver();
    if (session.mode == ModeRecording) {
        Replay& r = session.recording;
        ReplayRun* last = session.runOpen ? &r.runs.back() : nullptr;
        bool same = last && last->readCount == static_cast<int>(session.frameReads.size());
        for (int i = 0; same && i < last->readCount; ++i)
            same = SameRead(r.reads[static_cast<size_t>(last->firstRead + i)],
                            session.frameReads[static_cast<size_t>(i)]);
        if (same) {
            ++last->frames;
        } else {
            r.runs.push_back(
                {1, static_cast<int>(r.reads.size()), static_cast<int>(session.frameReads.size())});
            r.reads.insert(r.reads.end(), session.frameReads.begin(), session.frameReads.end());
            session.runOpen = true;
        }
        session.frameReads.clear();
        ++r.frames;
        if (r.frames % ReplayCheckInterval == 0) {
            r.checks.push_back({r.frames, ReplayStateCheck()});
            session.runOpen = false;
        }
        return;
    }
    if (session.mode != ModePlaying || session.stopped) return;
    const Replay& r = *session.playing;
    session.realSampled = false;
    if (session.runIndex >= r.runs.size()) {
        Diverge("the game went on past its recorded end", session.framesPlayed + 1);
        return;
    }
    if (session.readInFrame != r.runs[session.runIndex].readCount) {
        Diverge("the frame read less than recorded", session.framesPlayed + 1);
        return;
    }
    session.readInFrame = 0;
    if (++session.frameInRun >= r.runs[session.runIndex].frames) {
        ++session.runIndex;
        session.frameInRun = 0;
    }
    ++session.framesPlayed;
    if (session.framesPlayed % ReplayCheckInterval == 0) {
        const size_t i = session.checkIndex++;
        if (i >= r.checks.size() || r.checks[i].frame != session.framesPlayed ||
            r.checks[i].value != ReplayStateCheck())
            Diverge("the field or the play state differs from the recorded check value",
                    session.framesPlayed);
    }
}

void ReplayGameEnds(int ending) {
    if (session.mode == ModeRecording) {
        RestoreSeams();
        session.mode = ModeOff;
        if (ending == ReplayEndClosed) return;
        Replay& r = session.recording;
        r.endCheck = ReplayStateCheck();
        r.ending = ending;
        r.score = playState.score;
        r.depth = Depth();
        r.time = ending == ReplayEndGoal ? playState.totalTime : NoGoalTime;
        lastReplay = r;
        lastReplayKept = 1;
        return;
    }
    if (session.mode != ModePlaying || session.stopped) return;
    const Replay& r = *session.playing;
    if (session.framesPlayed != r.frames || session.runIndex != r.runs.size()) {
        Diverge("the game ended before its recorded end", session.framesPlayed);
        return;
    }
    const int time = ending == ReplayEndGoal ? playState.totalTime : NoGoalTime;
    if (ReplayStateCheck() != r.endCheck) {
        Diverge("the field or the play state differs from the recorded end", session.framesPlayed);
    } else if (ending != r.ending || playState.score != r.score || Depth() != r.depth || time != r.time) {
        Diverge("the result differs from the recorded one", session.framesPlayed);
    } else {
        session.playedThrough = true;
    }
}

void ReplayPlaybackBegins(const Replay& replay, int stopKey) {
    if (session.mode == ModeRecording) RestoreSeams();
    session.mode = ModePlaying;
    session.playing = &replay;
    session.stopKey = stopKey;
    session.runIndex = 0;
    session.frameInRun = 0;
    session.readInFrame = 0;
    session.framesPlayed = 0;
    session.checkIndex = 0;
    session.stopped = session.closeSeen = session.playedThrough = session.realSampled = false;
    session.differenceFrame = -1;
    session.difference = "";
    session.savedSettings = CurrentSettings();
    ApplySettings(replay.settings);
    session.savedSeed = randomSeed;
    session.savedDraws = randomDraws;
    RestoreRandom(replay.seed, replay.draws);
    // What is held as the playback begins does not end it.
    memset(&session.realHeld, 0, sizeof session.realHeld);
    if (inputReadDevices) inputReadDevices(inputState, &session.realHeld);
    if (inputState)
        for (int i = 0; i < InputCount; ++i) inputState->wasDown[i] = replay.held[i];
    session.fieldBefore = field;
    session.playBefore = playState;
    InstallSeams(PlaybackDevices, PlaybackEvent);
}

void ReplayPlaybackEnds() {
    if (session.mode != ModePlaying) return;
    RestoreSeams();
    session.mode = ModeOff;
    ApplySettings(session.savedSettings);
    RestoreRandom(session.savedSeed, session.savedDraws);
    // What the next game takes over is what the last game played left.
    field = session.fieldBefore;
    playState = session.playBefore;
    // The key that ended the playback is still held: the screen that follows
    // takes it as held, not as a new press.
    CInputUpdate(inputState, 0);
}

int ReplayPlaying() {
    return session.mode == ModePlaying;
}

int ReplayStopped() {
    return session.mode == ModePlaying && session.stopped;
}

int ReplayCloseSeen() {
    return session.closeSeen;
}

long ReplayDifferenceFrame() {
    return session.differenceFrame;
}

const char* ReplayDifference() {
    return session.difference;
}

int ReplayPlayedThrough() {
    return session.playedThrough;
}
