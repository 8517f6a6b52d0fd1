#pragma once
// Replays as records and as files: what a replay holds, and its text, read
// and written by pure functions. Recording and playback are replay/replay.h.
//
// Replays. A game is decided by the random generator's seed and the draws
// made before it, the settings that change play, and the input each of its
// frames took: the FrameInput the game and pause screens made (the controls,
// whether the devices were read, the close request, the events). A replay
// records exactly those records and hands them back in their place, so every
// rule runs as it did; a check value of the field and the play state every
// 600 frames and at the end proves it.
//
// The file is text: a header, the frames' records as runs of equal ones, the
// check values, the result and a check sum over all of it. Format 1 (the
// device reads and events in call order, at the input seams) is still read,
// so that its games can be played once more and kept as format 2. The header's
// numbers are only those the game itself can write: at most 1,000,000,000
// draws (more than a month of play makes), and the carried values within
// what the rules give each (a counter no longer than a replay can run past
// an int); a file with any other is refused.

#include <cstddef>
#include <cstdint>
#include <string>
#include <vector>

#include "field/field.h"
#include "field/game_state.h"
#include "input/frame_input.h"
#include "input/input.h"

constexpr int ReplayFormatVersion = 2;
// The oldest format still read (converted by playing it once).
constexpr int ReplayOldestFormat = 1;
constexpr int ReplayCheckInterval = 600;
// What this build calls itself in the replays it writes.
extern const char* const ReplayGameVersion;

// The settings that change play; a replay plays with the ones it was made with.
struct ReplaySettings {
    int airDecreaseWait;
    int airDownSpeed;
    int climbWait;
    int airInterval;
    int defaultFps;
};

// Format 2: `frames` frames in a row, each with the same FrameInput.
struct ReplayStep {
    long frames;
    int controls;     // the controls' flags (bit i for InputIndex i)
    int devicesRead;  // the devices were read
    int quit;         // a close request stood
    int firstEvent;   // into Replay::events
    int eventCount;
};

// Format 1: one read at the seams.
enum ReplayReadKind {
    ReplayReadEmpty,    // NextEvent found the queue empty
    ReplayReadEvent,    // NextEvent returned an event that counts
    ReplayReadDevices,  // CInputUpdate sampled the devices
};

// Largest joystick button number an event may carry.
constexpr int ReplayMaxEventButton = 255;

struct ReplayRead {
    int kind;    // a ReplayReadKind
    int button;  // event: the joystick button it presses, or -1
    int other;   // event: a PlatformEvent
    int held;    // devices: the flags they hold (bit i for InputIndex i), as
                 // this build folds them; played back as the table's joystick
                 // buttons, so that a replay plays alike on every build
};

// Format 1: `frames` frames in a row, each made of the same reads.
struct ReplayRun {
    long frames;
    int firstRead;  // into Replay::reads
    int readCount;
};

struct ReplayCheck {
    long frame;  // frames played when it was taken
    uint32_t value;
};

enum ReplayEnding { ReplayEndLost, ReplayEndGoal, ReplayEndClosed };

// What a game takes over from the one before it (a GameCarry,
// field/game_state.h), so a replay carries it: its ten values, and the cells'
// removedByPlayer.
constexpr int ReplayCarriedCount = GameCarryValues;
constexpr int ReplayCellCount = CarriedCellCount;
constexpr int ReplayCellWords = CarriedCellWords;

struct Replay {
    int format;  // the file's: ReplayFormatVersion, or 1 until converted
    char gameVersion[32];
    unsigned seed;
    unsigned long draws;
    ReplaySettings settings;
    int carried[ReplayCarriedCount];
    uint32_t removed[ReplayCellWords];  // removedByPlayer of each cell, column by column
    std::vector<ReplayStep> steps;
    std::vector<FrameEvent> events;
    // Format 1 only: the input's memory of held buttons when the game began, the reads.
    int held[InputCount];
    std::vector<ReplayRead> reads;
    std::vector<ReplayRun> runs;
    // Every 600 frames. Format 2: taken as the 601st, 1201st... record is
    // handed over; format 1: after the 600th, 1200th... frame.
    std::vector<ReplayCheck> checks;
    long frames;
    uint32_t endCheck;
    int ending;  // ReplayEndLost or ReplayEndGoal
    int score, depth, time;
};

// Why a file was refused.
enum ReplayProblemKind {
    ReplayFine,
    ReplayNotAReplay,  // no replay header: a foreign file
    ReplayNewer,       // a format this build does not know yet
    ReplayCutShort,    // ends before its last line
    ReplayBadSum,      // the bytes were changed after it was written
    ReplayDamaged,     // a line that does not read
    ReplayTooLarge,
    ReplayNotConverted,  // format 1 that did not play as recorded, so cannot become format 2
};

struct ReplayProblem {
    int kind;
    int version;  // ReplayNewer, ReplayNotConverted: the file's format
    int line;     // ReplayDamaged: the line, from 1
};

// Largest file the reader takes: hours of play (a 100 s game takes 45 KB),
// and little enough memory for the handheld whatever the file holds.
constexpr size_t ReplayMaxBytes = 4u << 20;

// Reads a replay from bytes: 0, or -1 with *problem saying why. Any bytes
// at all may be given; nothing is trusted.
int ParseReplay(const char* bytes, size_t size, Replay& replay, ReplayProblem* problem);
// The replay as its file's text.
std::string FormatReplay(const Replay& replay);
// Reads path: 0, or -1 after an "ERROR:" line naming the file and the fault.
int LoadReplay(const char* path, Replay& replay);
// Writes path the way the rankings are written (a new file flushed to the
// medium, then put in place). 0, or -1 after a line saying what failed
// (ReportSafeWriteFailure).
int SaveReplay(const Replay& replay, const char* path);
// The check sum of a replay's text (FNV-1a over the bytes before its "sum" line).
uint32_t ReplayTextSum(const char* bytes, size_t size);
// The message for a refused file, without a line end.
std::string ReplayProblemText(const char* path, const ReplayProblem& problem);
