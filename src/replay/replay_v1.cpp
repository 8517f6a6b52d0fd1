/*
 * Plays a format 1 replay by answering the game's event and device reads from the recording.
 * BeginFormat1Playback installs the two answering functions, which step through the current run's
 * reads; Format1FrameDone then checks that the frame used them all and moves on, and
 * Format1GameEnds compares the end. They share their place in the recording through session, whose
 * playing must be set first, and report a mismatch to ReplayDiverges.
 */
#include <cstring>

#include "field/game_state.h"
#include "input/events.h"
#include "input/input.h"
#include "replay/replay.h"
#include "replay/replay_session.h"

namespace {

ReplaySession& session = replaySession;

void PutHeld(int held, InputDevices* devices) {
    memset(devices, 0, sizeof *devices);
    for (int i = 0; i < InputCount; ++i)
        if (held & (1 << i)) HoldInput(devices, i);
}

// Looks without moving on; the callers advance readInFrame once the kind fits. Null means that the
// runs or this frame's reads are used up. With firstRead 10 and readInFrame 2 it gives read 12, in
// each frame of the run.
const ReplayRead* NextRecordedRead() {
    const Replay& r = *session.playing;
    if (session.runIndex >= r.runs.size()) return nullptr;
    const ReplayRun& run = r.runs[session.runIndex];
    if (session.readInFrame >= run.readCount) return nullptr;
    return &r.reads[static_cast<size_t>(run.firstRead + session.readInFrame)];
}

int PlaybackEvent(int* button, int* other) {
    *button = -1;
    *other = PlatformEventNone;
    WatchRealDevices();
    if (session.stopped) return 0;
    const ReplayRead* read = NextRecordedRead();
    if (!read || read->kind == ReplayReadDevices) {
        ReplayDiverges(read ? "the events were read where the devices were sampled"
                            : "the events were read more often than recorded",
                       session.framesPlayed + 1);
        return 0;
    }
    // A read that found the queue empty counts too, or the frame would end with reads left over.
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
        ReplayDiverges(read ? "the devices were sampled where events were read"
                            : "the devices were sampled more often than recorded",
                       session.framesPlayed + 1);
        return;
    }
    ++session.readInFrame;
    PutHeld(read->held, devices);
}

}  // namespace

void BeginFormat1Playback(const Replay& replay) {
    if (inputState)
        for (int i = 0; i < InputCount; ++i) inputState->wasDown[i] = replay.held[i];
    InstallReplaySeams(PlaybackDevices, PlaybackEvent);
}

void Format1FrameDone(const Game& g) {
    const Replay& r = *session.playing;
    session.realSampled = false;
    if (session.runIndex >= r.runs.size()) {
        ReplayDiverges("the game went on past its recorded end", session.framesPlayed + 1);
        return;
    }
    // Catches too few reads; one too many already failed in NextRecordedRead.
    if (session.readInFrame != r.runs[session.runIndex].readCount) {
        ReplayDiverges("the frame read less than recorded", session.framesPlayed + 1);
        return;
    }
    session.readInFrame = 0;
    // A run of 3 frames replays its reads three times before the next run starts.
    if (++session.frameInRun >= r.runs[session.runIndex].frames) {
        ++session.runIndex;
        session.frameInRun = 0;
    }
    ++session.framesPlayed;
    if (session.framesPlayed % ReplayCheckInterval == 0) {
        const size_t i = session.checkIndex++;
        if (i >= r.checks.size() || r.checks[i].frame != session.framesPlayed ||
            r.checks[i].value != ReplayStateCheck(g))
            ReplayDiverges("the field or the play state differs from the recorded check value",
                           session.framesPlayed);
    }
}

// Frames and runs must both be used up before the final state is worth comparing.
void Format1GameEnds(const Game& g, int ending) {
    const Replay& r = *session.playing;
    if (session.framesPlayed != r.frames || session.runIndex != r.runs.size()) {
        ReplayDiverges("the game ended before its recorded end", session.framesPlayed);
        return;
    }
    CheckRecordedEnd(g, ending);
}
