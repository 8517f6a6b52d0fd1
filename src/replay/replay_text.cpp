/*
 * Builds the text of a replay and moves it to and from disk. FormatReplay writes the header, the
 * runs with their check values, the result and, last, the sum over everything before it, so the
 * order of its steps is the file's format. SaveReplay puts that text in place, while LoadReplay
 * gathers a file's bytes within a size limit, gives them to ParseReplay and prints the message
 * from ReplayProblemText when they are refused.
 */
#include "replay/replay_text.h"

#include "platform/read_file.h"
#include "platform/storage.h"

#include <cerrno>
#include <cstdio>
#include <cstring>

#include "field/game_state.h"
#include "replay/replay_grammar.h"

const char* const ReplayMagic = "DELVO REPLAY ";
// The order here is the order of the setting lines. Each row ties the name in the file to the same
// setting in ReplaySettings and in Settings.
const ReplaySettingField ReplaySettingFields[ReplaySettingCount] = {
    {"AIR_DECREASE_WAIT", &ReplaySettings::airDecreaseWait, &Settings::airDecreaseWait},
    {"AIR_DOWN_SPEED", &ReplaySettings::airDownSpeed, &Settings::airDownSpeed},
    {"CLIMB_WAIT", &ReplaySettings::climbWait, &Settings::climbWait},
    {"AIR_INTERVAL", &ReplaySettings::airInterval, &Settings::airInterval},
    {"DEFAULT_FPS", &ReplaySettings::defaultFps, &Settings::defaultFps},
};
// Letter i stands for bit i of a step's controls, so 17 (bits 0 and 4) is written uB.
const char ReplayFlagLetters[InputCount + 1] = "udlrBAXYS+-";

namespace {

void AppendEvent(std::string& out, const FrameEvent& event) {
    if (event.button >= 0) {
        char token[16];
        snprintf(token, sizeof token, " j%d", event.button);
        out += token;
    } else {
        out += event.other == PlatformEventQuit ? " Q" : " F";
    }
}

// A frame's record: its events in order, "!" when a close request stood,
// then "D" and the controls' letters when the devices were read.
void AppendStep(std::string& out, const Replay& r, const ReplayStep& step) {
    for (int i = 0; i < step.eventCount; ++i)
        AppendEvent(out, r.events[static_cast<size_t>(step.firstEvent + i)]);
    if (step.quit) out += " !";
    // Controls are written only after a device read. A bare D means read with nothing held, which
    // differs from no D at all.
    if (!step.devicesRead) return;
    out += " D";
    for (int i = 0; i < InputCount; ++i)
        if (step.controls & (1 << i)) out += ReplayFlagLetters[i];
}

}  // namespace

// Writes the current format whatever r.format says and leaves out reads and runs, so a format 1
// replay has to be converted first.
std::string FormatReplay(const Replay& r) {
    std::string out;
    char line[160];
    snprintf(line, sizeof line, "%s%d\ngame %s\nseed %u\ndraws %lu\n", ReplayMagic, ReplayFormatVersion,
             r.gameVersion, r.seed, r.draws);
    out += line;
    for (const ReplaySettingField& f : ReplaySettingFields) {
        snprintf(line, sizeof line, "setting %s %d\n", f.name, r.settings.*f.field);
        out += line;
    }
    out += "carried";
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
    for (const ReplayStep& step : r.steps) {
        snprintf(line, sizeof line, "run %ld", step.frames);
        out += line;
        AppendStep(out, r, step);
        out += "\n";
        frames += step.frames;
        // The total in frames includes this run. After runs of 500 and 300 it is 800, so the check
        // of frame 600 follows the second run; a single run of 1500 is followed by both 600 and
        // 1200. The checks must stand in rising frame order, as the index moves forward only.
        while (check < r.checks.size() && r.checks[check].frame <= frames) {
            snprintf(line, sizeof line, "check %ld %08x\n", r.checks[check].frame, r.checks[check].value);
            out += line;
            ++check;
        }
    }
    snprintf(line, sizeof line, "end %ld %08x\nresult %s %d %d %d\n", r.frames, r.endCheck,
             r.ending == ReplayEndGoal ? "goal" : "lost", r.score, r.depth, r.time);
    out += line;
    // The sum is taken before its own line is added, and covers the line end just ahead of it.
    snprintf(line, sizeof line, "sum %08x\n", FnvHash(FnvStart, out.data(), out.size()));
    out += line;
    return out;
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
    case ReplayNotConverted:
        snprintf(text, sizeof text,
                 "ERROR:%s is a replay of format %d that does not play as recorded, this game reads format "
                 "%d at ConvertReplay()",
                 path, problem.version, ReplayFormatVersion);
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
        // Stops a file that yields more than the limit: bytes holds at most ReplayMaxBytes and one
        // buffer more.
        if (bytes.size() > ReplayMaxBytes) break;
    }
    // fread gives 0 at the end and on an error alike; ferror tells them apart and must be asked
    // before fclose ends the stream.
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
