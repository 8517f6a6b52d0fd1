#include "replay/replay.h"

#include <cstring>

#include "field/game_state.h"
#include "field/stage.h"
#include "input/events.h"
#include "input/input.h"
#include "replay/replay_grammar.h"
#include "settings/settings.h"

const char* const ReplayGameVersion = "delvo-1";

int replayRecording = 0;
void (*replayFrameObserver)(const Game&) = nullptr;
Replay lastReplay;
int lastReplayKept = 0;

namespace {

void TakeCarried(Replay& r, const GameCarry& carry) {
    GameCarry c = carry;
    for (int i = 0; i < ReplayCarriedCount; ++i) r.carried[i] = *GameCarryValue(c, i);
    memcpy(r.removed, c.removed, sizeof r.removed);
}

ReplaySettings CurrentSettings() {
    ReplaySettings s;
    for (const ReplaySettingField& f : ReplaySettingFields) s.*f.field = settings.*f.setting;
    return s;
}

void ApplySettings(const ReplaySettings& s) {
    for (const ReplaySettingField& f : ReplaySettingFields) settings.*f.setting = s.*f.field;
}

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
};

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

}  // namespace

uint32_t ReplayStateCheck(const Game& g) {
    return GameStateHash(g);
}

GameCarry ReplayCarry(const Replay& r) {
    GameCarry c;
    for (int i = 0; i < ReplayCarriedCount; ++i) *GameCarryValue(c, i) = r.carried[i];
    memcpy(c.removed, r.removed, sizeof c.removed);
    return c;
}

void ReplayGameStarts(const GameCarry& carry) {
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
    TakeCarried(r, carry);
    session.frameReads.clear();
    session.runOpen = false;
    InstallSeams(RecordingDevices, RecordingEvent);
    session.mode = ModeRecording;
}

void ReplayFrameDone(const Game& g) {
    if (replayFrameObserver) replayFrameObserver(g);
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
            r.checks.push_back({r.frames, ReplayStateCheck(g)});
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
            r.checks[i].value != ReplayStateCheck(g))
            Diverge("the field or the play state differs from the recorded check value",
                    session.framesPlayed);
    }
}

void ReplayGameEnds(const Game& g, int ending) {
    if (session.mode == ModeRecording) {
        RestoreSeams();
        session.mode = ModeOff;
        if (ending == ReplayEndClosed) return;
        Replay& r = session.recording;
        r.endCheck = ReplayStateCheck(g);
        r.ending = ending;
        r.score = g.play.score;
        r.depth = Depth(g);
        r.time = ending == ReplayEndGoal ? g.play.totalTime : NoGoalTime;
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
    const int time = ending == ReplayEndGoal ? g.play.totalTime : NoGoalTime;
    if (ReplayStateCheck(g) != r.endCheck) {
        Diverge("the field or the play state differs from the recorded end", session.framesPlayed);
    } else if (ending != r.ending || g.play.score != r.score || Depth(g) != r.depth || time != r.time) {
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
    InstallSeams(PlaybackDevices, PlaybackEvent);
}

void ReplayPlaybackEnds() {
    if (session.mode != ModePlaying) return;
    RestoreSeams();
    session.mode = ModeOff;
    ApplySettings(session.savedSettings);
    RestoreRandom(session.savedSeed, session.savedDraws);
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
