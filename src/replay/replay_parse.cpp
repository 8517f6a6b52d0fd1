#include "replay/replay_text.h"

#include <climits>
#include <cstring>

#include "field/game_state.h"
#include "field/play_state.h"
#include "replay/replay_grammar.h"

namespace {

// What the rules give each carried value.
struct CarriedRange {
    int low, high;
};
// A count the longest replay cannot take past an int.
constexpr int CountMax = INT_MAX - static_cast<int>(ReplayMaxFrames);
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
        const char* at = static_cast<const char*>(memchr(ReplayFlagLetters, word[i], InputCount));
        if (!at) return false;
        const int index = static_cast<int>(at - ReplayFlagLetters);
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

// Format 1: the reads of a run's frames, in call order.
bool ParseReads(Words& words, Replay& r, ReplayRun& run) {
    const char* word;
    size_t length;
    run.firstRead = static_cast<int>(r.reads.size());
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
            if (!ParseHeld(word, length, &read.held)) return false;
        } else if (word[0] == 'j') {
            long long button;
            if (!ReadLong(word + 1, length - 1, 0, ReplayMaxEventButton, &button)) return false;
            read.kind = ReplayReadEvent;
            read.button = static_cast<int>(button);
        } else {
            return false;
        }
        if (run.readCount >= ReplayMaxReadsPerFrame) return false;
        r.reads.push_back(read);
        ++run.readCount;
    }
    return words.Done();
}

// Format 2: one frame's record, as FormatReplay writes it: its events, "!"
// when a close request stood, "D" and the controls when the devices were
// read (never with a close request: none are read then).
bool ParseStep(Words& words, Replay& r, ReplayStep& step) {
    const char* word;
    size_t length;
    step.firstEvent = static_cast<int>(r.events.size());
    bool quitEvent = false;
    while (words.Next(&word, &length)) {
        // Nothing follows "!" or the controls.
        if (step.quit || step.devicesRead) return false;
        FrameEvent event = {-1, PlatformEventNone};
        if (WordIs(word, length, "Q")) {
            event.other = PlatformEventQuit;
            quitEvent = true;
        } else if (WordIs(word, length, "F")) {
            event.other = PlatformEventFocusLost;
        } else if (WordIs(word, length, "!")) {
            step.quit = 1;
            continue;
        } else if (word[0] == 'D') {
            if (!ParseHeld(word, length, &step.controls)) return false;
            step.devicesRead = 1;
            continue;
        } else if (word[0] == 'j') {
            long long button;
            if (!ReadLong(word + 1, length - 1, 0, ReplayMaxEventButton, &button)) return false;
            event.button = static_cast<int>(button);
        } else {
            return false;
        }
        if (step.eventCount >= FrameEventRoom) return false;
        r.events.push_back(event);
        ++step.eventCount;
    }
    // A close request among the events stands from then on.
    return words.Done() && (!quitEvent || step.quit);
}

// The check values of `frames` frames: format 1's after every 600th, format 2's before every 601st.
long ChecksFor(int format, long frames) {
    return format == 1 ? frames / ReplayCheckInterval : frames > 0 ? (frames - 1) / ReplayCheckInterval : 0;
}

// The body after the header: runs, checks, end, result.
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
            if (!words.Next(&word, &length) || !ReadLong(word, length, 1, ReplayMaxFrames, &count) ||
                frames + count > ReplayMaxFrames)
                return Fail(problem, ReplayDamaged, lines.number);
            // A run never reaches past the next check value.
            const long nextCheck = (frames / ReplayCheckInterval + 1) * ReplayCheckInterval;
            if (frames + count > nextCheck) return Fail(problem, ReplayDamaged, lines.number);
            if (r.format == 1) {
                ReplayRun run = {static_cast<long>(count), 0, 0};
                if (!ParseReads(words, r, run)) return Fail(problem, ReplayDamaged, lines.number);
                r.runs.push_back(run);
            } else {
                ReplayStep step = {static_cast<long>(count), 0, 0, 0, 0, 0};
                if (!ParseStep(words, r, step)) return Fail(problem, ReplayDamaged, lines.number);
                r.steps.push_back(step);
            }
            frames += static_cast<long>(count);
        } else if (WordIs(word, length, "check")) {
            long long frame;
            uint32_t value;
            if (!words.Next(&word, &length) || !ReadLong(word, length, 1, ReplayMaxFrames, &frame) ||
                frame != frames || frame % ReplayCheckInterval != 0 ||
                (!r.checks.empty() && r.checks.back().frame == frame) || !words.Next(&word, &length) ||
                !ReadHex(word, length, &value) || !words.Done())
                return Fail(problem, ReplayDamaged, lines.number);
            r.checks.push_back({frames, value});
        } else if (WordIs(word, length, "end")) {
            long long frame;
            if (!words.Next(&word, &length) || !ReadLong(word, length, 0, ReplayMaxFrames, &frame) ||
                frame != frames || !words.Next(&word, &length) || !ReadHex(word, length, &r.endCheck) ||
                !words.Done())
                return Fail(problem, ReplayDamaged, lines.number);
            // Every check value is there.
            if (static_cast<long>(r.checks.size()) != ChecksFor(r.format, frames))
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

}  // namespace

int ParseReplay(const char* bytes, size_t size, Replay& r, ReplayProblem* problem) {
    r = Replay{};
    if (!bytes) return Fail(problem, ReplayNotAReplay);
    if (size > ReplayMaxBytes) return Fail(problem, ReplayTooLarge);
    const size_t magicLength = strlen(ReplayMagic);
    if (size < magicLength || memcmp(bytes, ReplayMagic, magicLength) != 0)
        return Fail(problem, ReplayNotAReplay);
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
    if (version < ReplayOldestFormat) return Fail(problem, ReplayNotAReplay);
    r.format = static_cast<int>(version);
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
    if (!NumberLine(lines, "draws", 0, static_cast<long long>(ReplayMaxDraws), &value))
        return Fail(problem, ReplayDamaged, lines.number);
    r.draws = static_cast<unsigned long>(value);
    for (const ReplaySettingField& f : ReplaySettingFields) {
        if (!LineWithKey(lines, "setting", &words) || !words.Next(&word, &length) ||
            !WordIs(word, length, f.name) || !words.Next(&word, &length) ||
            !ReadLong(word, length, INT_MIN, INT_MAX, &value) || !words.Done())
            return Fail(problem, ReplayDamaged, lines.number);
        r.settings.*f.field = static_cast<int>(value);
    }
    if (r.format == 1) {
        if (!LineWithKey(lines, "held", &words)) return Fail(problem, ReplayDamaged, lines.number);
        for (int i = 0; i < InputCount; ++i) {
            if (!words.Next(&word, &length) || !ReadLong(word, length, 0, 1, &value))
                return Fail(problem, ReplayDamaged, lines.number);
            r.held[i] = static_cast<int>(value);
        }
        if (!words.Done()) return Fail(problem, ReplayDamaged, lines.number);
    }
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
