/*
 * Records a game as its starting state plus the input of each frame, and plays such a record back
 * while checking that the game goes the same way. A game calls ReplayGameStarts, then
 * ReplayFrameInput and ReplayFrameDone for each frame, then ReplayGameEnds; the mode in the shared
 * session decides whether these record, play or just pass the input on. ReplayPlaybackBegins and
 * ReplayPlaybackEnds enclose a playback and swap the input functions, settings and random state. A
 * record in an older format is recorded anew while it plays, which is what ReplayConverted hands
 * out.
 */
#include "replay/replay.h"

#include <cstring>

#include "field/game_state.h"
#include "field/stage.h"
#include "input/events.h"
#include "input/input.h"
#include "replay/replay_grammar.h"
#include "replay/replay_session.h"
#include "settings/settings.h"

const char* const ReplayGameVersion = "delvo-1";

// Looked at when a game starts; a change during a game has no effect until the next one.
int replayRecording = 0;
void (*replayFrameObserver)(const Game&) = nullptr;
// Holds a game only once lastReplayKept is 1; each later recorded game replaces it, unless that
// game was closed.
Replay lastReplay;
int lastReplayKept = 0;

ReplaySession replaySession;

namespace {

ReplaySession& session = replaySession;

// Saving and applying walk the same table, so a setting listed there takes part in both.
ReplaySettings CurrentSettings() {
    ReplaySettings s;
    for (const ReplaySettingField& f : ReplaySettingFields) s.*f.field = settings.*f.setting;
    return s;
}

void ApplySettings(const ReplaySettings& s) {
    for (const ReplaySettingField& f : ReplaySettingFields) settings.*f.setting = s.*f.field;
}

// What the playback found on entry, put back by ReplayPlaybackEnds.
ReplaySettings savedSettings{};
unsigned savedSeed = 0;
unsigned long savedDraws = 0;

// Control i becomes bit i: controls 0 and 2 held give 1 + 4 = 5.
int ControlBits(const FrameInput& frame) {
    int bits = 0;
    for (int i = 0; i < InputCount; ++i)
        if (frame.controls[i]) bits |= 1 << i;
    return bits;
}

// The event counts are compared first, so the loop reads only events that belong to the step.
bool SameStep(const Replay& r, const ReplayStep& step, const FrameInput& frame) {
    if (step.controls != ControlBits(frame) || step.devicesRead != frame.devicesRead ||
        step.quit != frame.quit || step.eventCount != frame.eventCount)
        return false;
    for (int i = 0; i < frame.eventCount; ++i) {
        const FrameEvent& e = r.events[static_cast<size_t>(step.firstEvent + i)];
        if (e.button != frame.events[i].button || e.other != frame.events[i].other) return false;
    }
    return true;
}

// The record as the file keeps it: a button's event is its button alone.
void KeepFrame(const FrameInput& frame) {
    Replay& r = session.recording;
    // Works on a copy: the game still needs the frame as it was read.
    FrameInput kept = frame;
    for (int i = 0; i < kept.eventCount; ++i)
        if (kept.events[i].button >= 0) kept.events[i].other = PlatformEventNone;
    // Equal frames in a row share one step, so three of them give one step with frames 3. The open
    // flag also keeps back() from being called on an empty list.
    if (session.runOpen && SameStep(r, r.steps.back(), kept)) {
        ++r.steps.back().frames;
    } else {
        // The step is added before its events, so the list's size is still the index of its first
        // one: with 4 events kept and 2 new ones, firstEvent is 4.
        r.steps.push_back({1, ControlBits(kept), kept.devicesRead, kept.quit,
                           static_cast<int>(r.events.size()), kept.eventCount});
        r.events.insert(r.events.end(), kept.events, kept.events + kept.eventCount);
        session.runOpen = true;
    }
    ++r.frames;
}

// The check value due before a record is handed over: after every 600th.
bool CheckDue(long records) {
    return records > 0 && records % ReplayCheckInterval == 0;
}

void Record(const Game& g, const FrameInput& frame) {
    Replay& r = session.recording;
    // The value is taken before frame 601 is handled, so it describes the state after 600 frames;
    // playback compares at the same point. Closing the run keeps a step from reaching across a
    // check.
    if (CheckDue(r.frames)) {
        r.checks.push_back({r.frames, ReplayStateCheck(g)});
        session.runOpen = false;
    }
    KeepFrame(frame);
}

// Format 2: the next record, in place of the devices and the queue.
void PlayFrame(const Game& g, int readDevices, int (*lastEvent)(int, int), FrameInput& frame) {
    // Cleared first, so that each early return below hands over a frame without controls or
    // events.
    memset(&frame, 0, sizeof frame);
    session.realSampled = false;
    WatchRealDevices();
    const Replay& r = *session.playing;
    // Frames are counted from 1 in reports, and this one has not been played yet.
    const long at = session.framesPlayed + 1;
    // With 600 frames played, the first check must exist, carry frame 600 and match the state now.
    // The index moves on whatever the outcome.
    if (!session.stopped && CheckDue(session.framesPlayed)) {
        const size_t i = session.checkIndex++;
        if (i >= r.checks.size() || r.checks[i].frame != session.framesPlayed ||
            r.checks[i].value != ReplayStateCheck(g))
            ReplayDiverges("the field or the play state differs from the recorded check value",
                           session.framesPlayed);
    }
    if (!session.stopped && session.runIndex >= r.steps.size())
        ReplayDiverges("the game went on past its recorded end", at);
    // Once stopped, the game gets idle frames that carry only a real request to quit, so it can
    // still come to its own end.
    if (session.stopped) {
        frame.quit = quitRequested;
        frame.devicesRead = readDevices && !frame.quit;
        return;
    }
    const ReplayStep& step = r.steps[session.runIndex];
    // The game must ask for the devices in the same frames as when recorded, or later input would
    // reach the wrong screen. A frame that quits counts as one that did not read them.
    if (step.devicesRead != (readDevices && !step.quit)) {
        ReplayDiverges(step.devicesRead ? "the recording read the devices where the game did not"
                                        : "the game read the devices where the recording did not",
                       at);
        return;
    }
    // The count is set only after the loop, so events already copied stay unseen if the playback
    // diverges here.
    for (int i = 0; i < step.eventCount; ++i) {
        frame.events[i] = r.events[static_cast<size_t>(step.firstEvent + i)];
        // The screen that reads up to an answer leaves the rest waiting.
        if (lastEvent && i + 1 < step.eventCount &&
            lastEvent(frame.events[i].button, frame.events[i].other)) {
            ReplayDiverges("the events went on past the one that answered", at);
            return;
        }
    }
    frame.eventCount = step.eventCount;
    frame.devicesRead = step.devicesRead;
    frame.quit = step.quit;
    // Other loops look at the global flag, so a recorded quit has to raise it as well.
    if (frame.quit) quitRequested = 1;
    // Undoes ControlBits: 5 sets controls 0 and 2 and clears the rest.
    for (int i = 0; i < InputCount; ++i) frame.controls[i] = (step.controls >> i) & 1;
    // A step with frames 3 is handed out three times before the next one is taken.
    if (++session.frameInRun >= step.frames) {
        ++session.runIndex;
        session.frameInRun = 0;
    }
    ++session.framesPlayed;
}

// The game is told there are no events, while the real ones are still read so that a close or a
// stop button is noticed.
int NoEvents(int*, int*) {
    WatchRealDevices();
    return 0;
}

void NoDevices(const CInput*, InputDevices* devices) {
    memset(devices, 0, sizeof *devices);
}

}  // namespace

// Only the first difference is kept, since later ones may just follow from it. The text is kept as
// a pointer, so it must outlive the session, as a string literal does.
void ReplayDiverges(const char* what, long frame) {
    if (session.differenceFrame < 0) {
        session.differenceFrame = frame;
        session.difference = what;
    }
    session.stopped = true;
}

// Reads through the saved functions: the current ones may be the playback's own, and NoEvents
// would call back into this one.
void WatchRealDevices() {
    int button, other;
    while (session.savedEvents && session.savedEvents(&button, &other)) {
        if (other == PlatformEventQuit) {
            session.closeSeen = true;
            session.stopped = true;
        }
        // Start stops a playback in either mode, other buttons only where any key may.
        if (button == JoyButtonStart || (button >= 0 && session.stopKey == ReplayStopOnAnyKey))
            session.stopped = true;
    }
    if (session.stopKey != ReplayStopOnAnyKey || session.realSampled || !session.savedDevices) return;
    // Once a frame: a key or button that has gone down since the last look.
    session.realSampled = true;
    InputDevices real;
    memset(&real, 0, sizeof real);
    session.savedDevices(inputState, &real);
    // Only a change from up to down counts, so a key held since before the playback does not stop
    // it.
    for (int b = 0; b < InputJoyButtons; ++b)
        if (real.buttons[b] == 1 && session.realHeld.buttons[b] != 1) session.stopped = true;
    for (int k = 0; k < InputKeyRoom; ++k)
        if (real.keys[k] == 1 && session.realHeld.keys[k] != 1) session.stopped = true;
    session.realHeld = real;
}

// The saved pointers are cleared, so a second call changes nothing and WatchRealDevices finds no
// source to read.
void RestoreReplaySeams() {
    if (session.savedDevices) inputReadDevices = session.savedDevices;
    if (session.savedEvents) eventSource = session.savedEvents;
    session.savedDevices = nullptr;
    session.savedEvents = nullptr;
}

// Must be paired with RestoreReplaySeams: a second install in between would save the replacements
// as if they were the real functions.
void InstallReplaySeams(void (*devices)(const CInput*, InputDevices*), int (*events)(int*, int*)) {
    session.savedDevices = inputReadDevices;
    session.savedEvents = eventSource;
    inputReadDevices = devices;
    eventSource = events;
}

uint32_t ReplayStateCheck(const Game& g) {
    return GameStateHash(g);
}

// The reverse of what BeginRecording stores: carried values by index, the removed table as a
// block.
GameCarry ReplayCarry(const Replay& r) {
    GameCarry c;
    for (int i = 0; i < ReplayCarriedCount; ++i) *GameCarryValue(c, i) = r.carried[i];
    memcpy(c.removed, r.removed, sizeof c.removed);
    return c;
}

namespace {

void BeginRecording(const GameCarry& carry) {
    Replay& r = session.recording;
    r = Replay{};
    r.format = ReplayFormatVersion;
    snprintf(r.gameVersion, sizeof r.gameVersion, "%s", ReplayGameVersion);
    // Seed and draw count are taken as they stand now; playback gives both to RestoreRandom.
    r.seed = randomSeed;
    r.draws = randomDraws;
    r.settings = CurrentSettings();
    // GameCarryValue returns pointers that can be written through, so it gets a copy of the
    // constant argument.
    GameCarry c = carry;
    for (int i = 0; i < ReplayCarriedCount; ++i) r.carried[i] = *GameCarryValue(c, i);
    memcpy(r.removed, c.removed, sizeof r.removed);
    session.runOpen = false;
}

}  // namespace

void ReplayGameStarts(const GameCarry& carry) {
    if (session.mode == ReplayModePlaying) {
        // A format-1 playback keeps its frames' records as it goes.
        if (session.collecting) BeginRecording(carry);
        return;
    }
    // Also drops a recording that never reached its end.
    session.mode = ReplayModeOff;
    if (!replayRecording) return;
    BeginRecording(carry);
    session.mode = ReplayModeRecording;
}

void ReplayFrameInput(const Game& g, CInput* input, int readDevices, int (*lastEvent)(int, int),
                      FrameInput& frame) {
    // Only a record in the current format replaces the whole read. An older one goes through
    // ReadFrameInput below, and what that returns is recorded.
    if (session.mode == ReplayModePlaying && session.playing->format == ReplayFormatVersion) {
        PlayFrame(g, readDevices, lastEvent, frame);
        return;
    }
    ReadFrameInput(input, readDevices, lastEvent, frame);
    // Recorded after the read, but before the game acts on the frame, so a due check still sees
    // the state the previous frame left.
    if (session.mode == ReplayModeRecording || (session.mode == ReplayModePlaying && session.collecting))
        Record(g, frame);
}

void ReplayFrameDone(const Game& g) {
    if (replayFrameObserver) replayFrameObserver(g);
    if (session.mode == ReplayModePlaying && !session.stopped &&
        session.playing->format != ReplayFormatVersion)
        Format1FrameDone(g);
}

namespace {

void EndRecording(const Game& g, int ending) {
    Replay& r = session.recording;
    r.endCheck = ReplayStateCheck(g);
    r.ending = ending;
    r.score = g.play.score;
    r.depth = Depth(g);
    // The time counts only for a game that reached the goal; others store NoGoalTime, and
    // CheckRecordedEnd derives it the same way.
    r.time = ending == ReplayEndGoal ? g.play.totalTime : NoGoalTime;
}

}  // namespace

void ReplayGameEnds(const Game& g, int ending) {
    if (session.mode == ReplayModeRecording) {
        session.mode = ReplayModeOff;
        // A closed game is not kept, and lastReplay still holds the one before it.
        if (ending == ReplayEndClosed) return;
        EndRecording(g, ending);
        lastReplay = session.recording;
        lastReplayKept = 1;
        return;
    }
    // A playback that was stopped or has diverged has no end worth comparing.
    if (session.mode != ReplayModePlaying || session.stopped) return;
    const Replay& r = *session.playing;
    if (r.format != ReplayFormatVersion) {
        Format1GameEnds(g, ending);
        if (session.collecting) EndRecording(g, ending);
        return;
    }
    // The frame total and the steps must both be used up: ending at frame 900 of 1000 is a
    // difference even if everything matched until then.
    if (session.framesPlayed != r.frames || session.runIndex != r.steps.size()) {
        ReplayDiverges("the game ended before its recorded end", session.framesPlayed);
        return;
    }
    CheckRecordedEnd(g, ending);
}

// The state is compared before the result, so a difference in both is reported as one of state.
// Only a full match marks the playback as played through.
void CheckRecordedEnd(const Game& g, int ending) {
    const Replay& r = *session.playing;
    const int time = ending == ReplayEndGoal ? g.play.totalTime : NoGoalTime;
    if (ReplayStateCheck(g) != r.endCheck) {
        ReplayDiverges("the field or the play state differs from the recorded end", session.framesPlayed);
    } else if (ending != r.ending || g.play.score != r.score || Depth(g) != r.depth || time != r.time) {
        ReplayDiverges("the result differs from the recorded one", session.framesPlayed);
    } else {
        session.playedThrough = true;
    }
}

void ReplayPlaybackBegins(const Replay& replay, int stopKey) {
    session.mode = ReplayModePlaying;
    // Kept as a pointer, so the replay must live until the playback is over and, for a conversion,
    // until ReplayConverted has run.
    session.playing = &replay;
    session.collecting = replay.format != ReplayFormatVersion;
    session.stopKey = stopKey;
    session.runIndex = 0;
    session.frameInRun = 0;
    session.readInFrame = 0;
    session.framesPlayed = 0;
    session.checkIndex = 0;
    session.stopped = session.closeSeen = session.playedThrough = session.realSampled = false;
    session.differenceFrame = -1;
    session.difference = "";
    // Settings and random state are saved before the replay's own are put in, or the player's
    // would be lost.
    savedSettings = CurrentSettings();
    ApplySettings(replay.settings);
    savedSeed = randomSeed;
    savedDraws = randomDraws;
    RestoreRandom(replay.seed, replay.draws);
    // What is held as the playback begins does not end it.
    memset(&session.realHeld, 0, sizeof session.realHeld);
    // Read before the input functions are swapped; afterwards NoDevices would report nothing held.
    if (inputReadDevices) inputReadDevices(inputState, &session.realHeld);
    if (session.collecting)
        BeginFormat1Playback(replay);
    else
        InstallReplaySeams(NoDevices, NoEvents);
}

void ReplayPlaybackEnds() {
    if (session.mode != ReplayModePlaying) return;
    // The real input functions come back first, because the input update at the end has to read
    // the real devices.
    RestoreReplaySeams();
    session.mode = ReplayModeOff;
    ApplySettings(savedSettings);
    RestoreRandom(savedSeed, savedDraws);
    // The key that ended the playback is still held: the screen that follows
    // takes it as held, not as a new press.
    CInputUpdate(inputState, 0);
}

int ReplayConverted(Replay& converted) {
    // Refused unless an older record was played to a matching end; otherwise the new recording
    // could be of a different game.
    if (!session.collecting || !session.playedThrough) return -1;
    const Replay& old = *session.playing;
    // Steps, events, checks and result come from the new recording; the starting state is then
    // overwritten from the old one.
    converted = session.recording;
    // The game it records: the old file's header and result.
    memcpy(converted.gameVersion, old.gameVersion, sizeof converted.gameVersion);
    converted.seed = old.seed;
    converted.draws = old.draws;
    converted.settings = old.settings;
    memcpy(converted.carried, old.carried, sizeof converted.carried);
    memcpy(converted.removed, old.removed, sizeof converted.removed);
    return 0;
}

int ReplayPlaying() {
    return session.mode == ReplayModePlaying;
}

// False once the playback has ended, although the session keeps its flag.
int ReplayStopped() {
    return session.mode == ReplayModePlaying && session.stopped;
}

// Unlike ReplayStopped, this and the results below can still be read after the playback, until the
// next one begins.
int ReplayCloseSeen() {
    return session.closeSeen;
}

// -1 from the start of a playback until a difference is found.
long ReplayDifferenceFrame() {
    return session.differenceFrame;
}

const char* ReplayDifference() {
    return session.difference;
}

int ReplayPlayedThrough() {
    return session.playedThrough;
}
