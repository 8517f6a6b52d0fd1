// Replays: recording changes nothing, playback gives the same frames, a
// changed input shows at its frame, and the reader refuses every file it
// cannot trust. Whole games run headless through the game's own loop.

#include "replay/replay.h"

#include <SDL.h>
#include <gtest/gtest.h>
#include <sys/stat.h>
#include <unistd.h>

#include <algorithm>
#include <climits>
#include <cstdlib>
#include <cstring>
#include <fstream>
#include <iterator>
#include <random>
#include <string>
#include <vector>

#include "field/field.h"
#include "field/game_state.h"
#include "field/play_state.h"
#include "field/stage.h"
#include "game/game_loop.h"
#include "input/events.h"
#include "input/input.h"
#include "ranking/ranking.h"
#include "ranking/ranking_replays.h"
#include "ranking/results.h"
#include "screens/game_screen.h"
#include "screens/name_entry.h"
#include "screens/replay_watch.h"
#include "screens/title_screen.h"
#include "settings/settings.h"
#include "temp_dir.h"

namespace {

// What a frame left behind: every byte of the field and the play state, and
// what the test needs to pick a frame whose input counts.
struct FrameState {
    uint32_t bytes;
    uint32_t rules;  // the replay's own check value
    int facing, climbing, stunTimer, ended, paused, playerY, speedY, digLatch;
    bool operator==(const FrameState& o) const { return bytes == o.bytes; }
};

uint32_t RawState(const Game& g = game) {
    uint32_t h = 2166136261u;
    auto add = [&h](const void* data, size_t size) {
        const unsigned char* p = static_cast<const unsigned char*>(data);
        for (size_t i = 0; i < size; ++i) h = (h ^ p[i]) * 16777619u;
    };
    add(&g.field, sizeof g.field);
    add(&g.play, sizeof g.play);
    return h;
}

std::vector<FrameState>* trace = nullptr;
void TraceFrame(const Game& g) {
    if (!trace) return;
    const PlayState& p = g.play;
    trace->push_back({RawState(g), ReplayStateCheck(g), p.facing, p.climbing, p.stunTimer,
                      p.gameOver || p.goalReached, p.paused, p.playerY, p.speedY, p.digLatch});
}

// The whole-game tests' kind of player: a direction held for a while, mostly
// down, and dig presses; START at one frame and a lost focus at another.
struct Script {
    static inline std::mt19937 rng;
    static inline int control = -1, framesLeft = 0;
    static inline bool digging = false, digDown = false;
    static inline long samples = 0, pauseAt = -1, focusAt = -1, givenAt = -1;
    static inline int pauseLeft = -1;
    static inline long digsUntil = LONG_MAX;  // no dig presses after this sample

    static void Reset(uint32_t seed) {
        rng.seed(seed);
        control = -1;
        framesLeft = 0;
        digging = digDown = false;
        samples = 0;
        givenAt = -1;
        pauseLeft = -1;
    }
    static void Devices(const CInput*, InputDevices* devices) {
        memset(devices, 0, sizeof *devices);
        ++samples;
        if (framesLeft-- <= 0) {
            static const int controls[] = {InputDown,  InputDown, InputDown, InputLeft,
                                           InputRight, InputUp,   -1};
            control = controls[rng() % 7];
            framesLeft = 3 + static_cast<int>(rng() % 40);
            digging = rng() % 4 != 0;
        }
        if (control >= 0) HoldInput(devices, control);
        digDown = digging && !digDown && rng() % 3 != 0;
        if (digDown && samples <= digsUntil) HoldInput(devices, rng() % 4 ? InputB : InputX);
    }
    static int Events(int* button, int* other) {
        *button = -1;
        *other = PlatformEventNone;
        if (playState.paused && pauseLeft >= 0) {
            if (pauseLeft-- > 0) return 0;
            *button = JoyButtonStart;
            return 1;
        }
        if (givenAt == samples) return 0;
        if (samples == pauseAt) {
            givenAt = samples;
            pauseLeft = 40;
            *button = JoyButtonStart;
            return 1;
        }
        if (samples == focusAt) {
            givenAt = samples;
            pauseLeft = 25;
            *other = PlatformEventFocusLost;
            return 1;
        }
        return 0;
    }
};

void NoDevicesHeld(const CInput*, InputDevices* devices) {
    memset(devices, 0, sizeof *devices);
}
int NoEventsQueued(int*, int*) {
    return 0;
}

class Replays : public testing::Test {
protected:
    std::vector<FrameState> frames;

    void SetUp() override {
        BeginHeadless();
        // Quick games: the air runs out in about 1100 frames.
        settings.airDecreaseWait = 10;
        // The game's course only: no result screen after it, no statistics.
        gameResultsKept = 0;
        // No result reaches these tables, so no game ends in the name entry.
        for (int row = 0; row < RankingTableRows; ++row) {
            for (RankingTable* t : {&scoreRanking, &timeRanking}) {
                strcpy(t->names[row], "TST");
                t->scores[row] = t->depths[row] = INT_MAX;
                t->times[row] = 0;
            }
        }
        replayFrameObserver = TraceFrame;
        trace = &frames;
        Script::pauseAt = 80;
        Script::focusAt = 150;
    }
    void TearDown() override {
        trace = nullptr;
        EndHeadless();
    }

    // One whole game of the scripted player from the generator's seed, from
    // an empty field unless told to take over what the last game left.
    std::vector<FrameState> Play(uint32_t seed, bool record, bool fresh = true) {
        frames.clear();
        if (fresh) {
            field = Field{};
            playState = PlayState{};
        }
        SeedRandom(seed);
        Script::Reset(seed);
        inputReadDevices = Script::Devices;
        eventSource = Script::Events;
        replayRecording = record;
        lastReplayKept = 0;
        BeginGame(TakeGameCarry(game));
        RunGame();
        inputReadDevices = NoDevicesHeld;
        eventSource = NoEventsQueued;
        return frames;
    }

    std::vector<FrameState> Watch(const Replay& replay, int* through) {
        frames.clear();
        *through = WatchReplay(replay, nullptr, ReplayStopOnStart);
        return frames;
    }
};

std::vector<uint32_t> Rules(const std::vector<FrameState>& frames) {
    std::vector<uint32_t> out;
    for (const FrameState& f : frames) out.push_back(f.rules);
    return out;
}

// One record per frame (its events with it), and back.
struct FrameRecord {
    ReplayStep step;
    std::vector<FrameEvent> events;
};

std::vector<FrameRecord> Expand(const Replay& r) {
    std::vector<FrameRecord> out;
    for (const ReplayStep& step : r.steps)
        for (long f = 0; f < step.frames; ++f)
            out.push_back(
                {step, std::vector<FrameEvent>(r.events.begin() + step.firstEvent,
                                               r.events.begin() + step.firstEvent + step.eventCount)});
    return out;
}

void Compress(Replay& r, const std::vector<FrameRecord>& perFrame) {
    r.steps.clear();
    r.events.clear();
    for (const FrameRecord& f : perFrame) {
        ReplayStep step = f.step;
        step.frames = 1;
        step.firstEvent = static_cast<int>(r.events.size());
        r.steps.push_back(step);
        r.events.insert(r.events.end(), f.events.begin(), f.events.end());
    }
}

std::string Mutated(std::string text, const std::string& from, const std::string& to) {
    const size_t at = text.find(from);
    if (at == std::string::npos) return "";
    text.replace(at, from.size(), to);
    // Sealed again, so that the reader gets past the check sum to the line itself.
    const size_t sumAt = text.rfind("sum ");
    char sum[16];
    snprintf(sum, sizeof sum, "sum %08x\n", ReplayTextSum(text.data(), sumAt));
    return text.substr(0, sumAt) + sum;
}

}  // namespace

TEST_F(Replays, RecordingChangesNothingInAnyFrame) {
    for (uint32_t seed : {3u, 4u, 5u}) {
        SCOPED_TRACE(testing::Message() << "seed " << seed);
        const std::vector<FrameState> plain = Play(seed, false);
        EXPECT_EQ(lastReplayKept, 0);
        const std::vector<FrameState> recorded = Play(seed, true);
        ASSERT_EQ(lastReplayKept, 1);
        ASSERT_GT(plain.size(), 400u);
        ASSERT_EQ(plain.size(), recorded.size());
        for (size_t i = 0; i < plain.size(); ++i) ASSERT_EQ(plain[i], recorded[i]) << "frame " << i + 1;
        // The pause and the lost focus were part of the game.
        int pausedFrames = 0;
        for (const FrameState& f : plain) pausedFrames += f.paused;
        EXPECT_GT(pausedFrames, 60);
        // One record a frame, and one more for each answer to the pause
        // screen (its last frame, which the game loop does not step).
        long answers = 0;
        for (size_t i = 1; i < plain.size(); ++i) answers += plain[i - 1].paused && !plain[i].paused;
        EXPECT_EQ(answers, 2);
        EXPECT_EQ(lastReplay.frames, static_cast<long>(plain.size()) + answers);
        EXPECT_EQ(lastReplay.checks.size(),
                  static_cast<size_t>((lastReplay.frames - 1) / ReplayCheckInterval));
    }
}

TEST_F(Replays, PlaybackGivesTheSameFramesAlsoThroughTheFile) {
    // Recorded after another game, whose leftovers it takes over.
    Play(5, false);
    const std::vector<FrameState> played = Play(6, true, false);
    ASSERT_EQ(lastReplayKept, 1);
    const Replay recorded = lastReplay;
    int through = 0;
    // Watched from another field altogether, on a game of its own: the
    // program's is left as it was.
    Play(7, false);
    const uint32_t before = RawState();
    EXPECT_EQ(Rules(Watch(recorded, &through)), Rules(played));
    EXPECT_EQ(RawState(), before);
    EXPECT_EQ(through, 1);
    EXPECT_EQ(ReplayDifferenceFrame(), -1);

    const std::string text = FormatReplay(recorded);
    Replay read;
    ReplayProblem problem;
    ASSERT_EQ(ParseReplay(text.data(), text.size(), read, &problem), 0)
        << problem.kind << " line " << problem.line;
    EXPECT_EQ(FormatReplay(read), text);
    EXPECT_EQ(Rules(Watch(read, &through)), Rules(played));
    EXPECT_EQ(through, 1);
}

TEST_F(Replays, PlaybackUsesTheRecordedSettingsAndPutsBackTheGamesOwn) {
    settings.climbWait = 3;
    settings.airInterval = 4;
    const std::vector<FrameState> played = Play(7, true);
    const Replay recorded = lastReplay;
    EXPECT_EQ(recorded.settings.climbWait, 3);
    settings.climbWait = 9;
    settings.airInterval = 10;
    SeedRandom(99);
    for (int i = 0; i < 5; ++i) RandomInt(10);
    int through = 0;
    EXPECT_EQ(Rules(Watch(recorded, &through)), Rules(played));
    EXPECT_EQ(through, 1);
    EXPECT_EQ(settings.climbWait, 9);
    EXPECT_EQ(settings.airInterval, 10);
    EXPECT_EQ(randomSeed, 99u);
    EXPECT_EQ(randomDraws, 5ul);
}

bool DigHeld(const FrameRecord& record) {
    return record.step.devicesRead && (record.step.controls & (1 << InputB | 1 << InputX));
}

TEST_F(Replays, OneInputChangedDiffersFromThatFrameOn) {
    // A player that stops digging: what one dig press changes stays changed.
    // No pause, so that the n-th record is the n-th frame.
    Script::digsUntil = 100;
    Script::pauseAt = Script::focusAt = -1;
    const std::vector<FrameState> played = Play(8, true);
    Script::digsUntil = LONG_MAX;
    const Replay recorded = lastReplay;
    auto perFrame = Expand(recorded);
    // A frame in which the player stands on a block with the dig button let
    // go, and the recording presses nothing to dig: a dig down there breaks
    // into the block below, which lasts.
    size_t n = 150;
    auto standing = [&](size_t i) {
        const FrameState& f = played[i];
        return !f.climbing && !f.stunTimer && !f.ended && !f.paused && !f.digLatch && f.speedY == 0 &&
               f.playerY > 0 && f.playerY % 24 == 0;
    };
    // and none for a while after it, so that the recording does not make the same dig a frame later.
    auto quiet = [&](size_t from) {
        for (size_t i = from; i < from + 40 && i < perFrame.size(); ++i)
            if (DigHeld(perFrame[i])) return false;
        return true;
    };
    while (n + 40 < played.size() && !(standing(n - 2) && quiet(n - 2))) ++n;
    ASSERT_LT(n + 40, played.size());
    ASSERT_EQ(perFrame.size(), played.size());
    ASSERT_TRUE(perFrame[n - 1].step.devicesRead);
    perFrame[n - 1].step.controls = 1 << InputDown | 1 << InputB;
    Replay altered = recorded;
    Compress(altered, perFrame);

    int through = 1;
    testing::internal::CaptureStderr();
    const std::vector<FrameState> watched = Watch(altered, &through);
    const std::string said = testing::internal::GetCapturedStderr();
    EXPECT_EQ(through, 0);
    ASSERT_GE(watched.size(), n);
    for (size_t i = 0; i + 1 < n; ++i) ASSERT_EQ(watched[i].rules, played[i].rules) << "frame " << i + 1;
    EXPECT_NE(watched[n - 1].rules, played[n - 1].rules) << "frame " << n;
    // The check values catch it at the next one (or at the end).
    const long next = (static_cast<long>(n) / ReplayCheckInterval + 1) * ReplayCheckInterval;
    EXPECT_GE(ReplayDifferenceFrame(), static_cast<long>(n));
    EXPECT_LE(ReplayDifferenceFrame(), std::max(next, recorded.frames));
    EXPECT_STRNE(ReplayDifference(), "");
    EXPECT_NE(said.find("ERROR:the replay differs from its recording at frame " +
                        std::to_string(ReplayDifferenceFrame())),
              std::string::npos)
        << said;
}

TEST_F(Replays, AnyKeyStopsTheDemoAndIsNotTakenAsANewPress) {
    Play(9, true);
    const Replay recorded = lastReplay;
    // The watcher presses B at the 100th look.
    static long looks = 0;
    looks = 0;
    inputReadDevices = [](const CInput*, InputDevices* devices) {
        memset(devices, 0, sizeof *devices);
        if (++looks >= 100) HoldInput(devices, InputB);
    };
    frames.clear();
    EXPECT_EQ(WatchReplay(recorded, nullptr, ReplayStopOnAnyKey), 0);
    EXPECT_EQ(ReplayDifferenceFrame(), -1);
    EXPECT_GE(frames.size(), 95u);
    EXPECT_LE(frames.size(), 105u);
    EXPECT_EQ(inputState->wasDown[InputB], 1);
    CInputUpdate(inputState, 0);
    EXPECT_EQ(inputState->buttonB, 0);
}

TEST_F(Replays, AKeyThatNoControlReadsStopsTheDemoToo) {
    Play(9, true);
    const Replay recorded = lastReplay;
    // Any key of the keyboard, also one the game gives no meaning (F1 here,
    // by SDL's number: the devices' own level, below the controls).
    static long looks = 0;
    looks = 0;
    inputReadDevices = [](const CInput*, InputDevices* devices) {
        memset(devices, 0, sizeof *devices);
        if (++looks >= 100) devices->keys[SDLK_F1] = 1;
    };
    frames.clear();
    EXPECT_EQ(WatchReplay(recorded, nullptr, ReplayStopOnAnyKey), 0);
    EXPECT_EQ(ReplayDifferenceFrame(), -1);
    EXPECT_GE(frames.size(), 95u);
    EXPECT_LE(frames.size(), 105u);
}

TEST(ReplayFile, FutureFormatIsRefusedWithItsMessage) {
    TempDir dir;
    const std::string path = dir.Write("new.replay", "DELVO REPLAY 3\nanything at all\n");
    Replay replay;
    ReplayProblem problem;
    const std::string bytes = "DELVO REPLAY 3\nanything at all\n";
    EXPECT_EQ(ParseReplay(bytes.data(), bytes.size(), replay, &problem), -1);
    EXPECT_EQ(problem.kind, ReplayNewer);
    EXPECT_EQ(problem.version, 3);
    testing::internal::CaptureStderr();
    EXPECT_EQ(LoadReplay(path.c_str(), replay), -1);
    EXPECT_EQ(testing::internal::GetCapturedStderr(),
              "ERROR:" + path + " is a replay of format 3, this game reads format 2 at LoadReplay()\n");
}

class ReplayText : public testing::Test {
protected:
    std::string text;
    void SetUp() override {
        // A small game of its own: a few runs, a check value, a result.
        Replay r{};
        strcpy(r.gameVersion, "delvo-1");
        r.seed = 1234;
        r.draws = 5678;
        r.settings = {50, 3, 9, 10, 60};
        r.carried[2] = -36;
        r.removed[3] = 0x80000001u;
        const FrameEvent start{JoyButtonStart, PlatformEventNone};
        const FrameEvent focus{-1, PlatformEventFocusLost};
        const FrameEvent louder{JoyButtonVolUp, PlatformEventNone};
        r.events = {start, focus, louder};
        const int digDown = 1 << InputDown | 1 << InputB;
        // Devices read, events alone, both.
        r.steps = {{590, digDown, 1, 0, 0, 0}, {10, 0, 0, 0, 0, 2}, {25, digDown, 1, 0, 2, 1}};
        r.checks = {{600, 0x12345678u}};
        r.frames = 625;
        r.endCheck = 0x9abcdef0u;
        r.ending = ReplayEndGoal;
        r.score = 4321;
        r.depth = 1000;
        r.time = 654321;
        text = FormatReplay(r);
    }
    int Parse(const std::string& bytes, ReplayProblem* problem) {
        Replay r;
        return ParseReplay(bytes.data(), bytes.size(), r, problem);
    }
};

TEST_F(ReplayText, ReadsBackWhatWasWritten) {
    Replay r;
    ReplayProblem problem;
    ASSERT_EQ(ParseReplay(text.data(), text.size(), r, &problem), 0) << text;
    EXPECT_EQ(FormatReplay(r), text);
    EXPECT_EQ(r.seed, 1234u);
    EXPECT_EQ(r.draws, 5678ul);
    EXPECT_EQ(r.format, ReplayFormatVersion);
    EXPECT_EQ(r.frames, 625);
    EXPECT_EQ(r.steps.size(), 3u);
    EXPECT_EQ(r.events[1].other, PlatformEventFocusLost);
    EXPECT_EQ(r.steps[2].controls, 1 << InputDown | 1 << InputB);
    EXPECT_NE(text.find("run 590 DdB\n"), std::string::npos) << text;
    EXPECT_NE(text.find("run 10 j8 F\n"), std::string::npos) << text;
    EXPECT_NE(text.find("run 25 j16 DdB\n"), std::string::npos) << text;
}

TEST_F(ReplayText, EveryShorterFileIsRefused) {
    for (size_t length = 0; length < text.size(); ++length) {
        ReplayProblem problem;
        ASSERT_EQ(Parse(text.substr(0, length), &problem), -1) << "length " << length;
        ASSERT_NE(problem.kind, ReplayFine);
    }
}

TEST_F(ReplayText, AnyByteChangedIsRefused) {
    for (size_t at = 0; at < text.size(); ++at) {
        std::string bytes = text;
        bytes[at] = static_cast<char>(bytes[at] ^ 0x01);
        ReplayProblem problem;
        ASSERT_EQ(Parse(bytes, &problem), -1) << "byte " << at;
    }
}

TEST_F(ReplayText, AFileBeyondTheLimitIsNotReadAtAll) {
    std::string big = text;
    big.resize(ReplayMaxBytes + 1, '\n');
    ReplayProblem problem;
    EXPECT_EQ(Parse(big, &problem), -1);
    EXPECT_EQ(problem.kind, ReplayTooLarge);
}

TEST_F(ReplayText, ForeignFilesAreNotReplays) {
    const std::string foreign[] = {"",
                                   "BM\x36\x00",
                                   "VOX\n    100000\n",
                                   "DELVO REPLAY\n",
                                   "DELVO REPLAY x\n",
                                   "DELVO REPLAY 0\nsum 00000000\n"};
    for (const std::string& bytes : foreign) {
        ReplayProblem problem;
        EXPECT_EQ(Parse(bytes, &problem), -1) << bytes;
        EXPECT_TRUE(problem.kind == ReplayNotAReplay || problem.kind == ReplayCutShort) << bytes;
    }
}

TEST_F(ReplayText, DamagedLinesAreNamedEvenWithASoundSum) {
    struct Case {
        const char* from;
        const char* to;
        int line;
    } cases[] = {
        {"seed 1234", "seed -1", 3},
        {"seed 1234", "seed 99999999999", 3},
        {"draws 5678", "draws 4294967296", 4},  // more than a 32-bit build can count
        {"draws 5678", "draws 1000000001", 4},  // more than a month of play makes
        {"draws 5678", "draws -0", 4},          // a number written another way
        {"carried 0", "carried -0", 10},
        // Beyond what the game gives a carried value: the status display's
        // blink counter overflowed in the first frame.
        {"-36 0 0 0 0 0 0 0", "-36 0 0 0 0 0 0 2147483647", 10},
        {"-36 0 0 0 0 0 0 0", "-36 0 0 0 0 0 0 -1", 10},
        {"carried 0", "carried 5", 10},                    // faster than walking
        {"-36 0 0 0 0 0 0 0", "-36 0 0 0 302 0 0 0", 10},  // the stage message past its time
        {"-36 0 0 0 0 0 0 0", "-36 0 0 0 0 2 0 0", 10},    // a notice is on or off
        {"-36 0", "-36 2", 10},                            // so is the dig latch
        {"00000000\nrun 590", "40000000\nrun 590", 11},    // a cell past the field's last
        {"setting CLIMB_WAIT", "setting CLIMB_WATT", 7},
        {"carried 0", "held 0 0 0 0 0 0 0 0 0 0 0\ncarried 0", 10},  // the older format's line
        {"carried 0", "carried x", 10},
        {"removed 00000000", "removed 0000000", 11},
        {"run 590", "run 0", 12},
        {"run 590", "run 601", 12},                // past the check value
        {"run 10 j8", "run 10 j256", 13},          // not a button
        {" DdB", " DBd", 12},                      // the flags out of their order
        {" DdB", " DdQ", 12},                      // not a flag
        {" DdB", " DdBB", 12},                     // a flag twice
        {"run 10 j8 F", "run 10 d", 13},           // a flag with no sample
        {"run 10 j8 F", "run 10 j8 F .", 13},      // the older format's empty read
        {"run 10 j8 F", "run 10 j8 Q", 13},        // a close request that does not stand
        {"run 590 DdB", "run 590 ! DdB", 12},      // devices read after a close request
        {"run 590 DdB", "run 590 DdB j8", 12},     // an event after the devices
        {"run 590 DdB", "run 590 DdB D", 12},      // the devices read twice
        {"run 25 j16 DdB", "run 25 DdB j16", 15},  // the events come first
        {"check 600", "check 590", 14},
        {"end 625", "end 624", 16},
        {"result goal", "result won", 17},
        {"result goal 4321 1000 654321", "result goal 4321 1000", 17},
        {"run 25 j16 DdB", "run 25 j16 DdB\nextra", 16},
    };
    for (const Case& c : cases) {
        const std::string bytes = Mutated(text, c.from, c.to);
        ASSERT_NE(bytes, "") << c.from;
        ReplayProblem problem;
        EXPECT_EQ(Parse(bytes, &problem), -1) << c.to;
        EXPECT_EQ(problem.kind, ReplayDamaged) << c.to;
        EXPECT_EQ(problem.line, c.line) << c.to;
    }
    // A check value left out is missed at the end; one at the last frame is one too many.
    ReplayProblem problem;
    EXPECT_EQ(Parse(Mutated(text, "check 600 12345678\n", ""), &problem), -1);
    EXPECT_EQ(problem.kind, ReplayDamaged);
    EXPECT_EQ(Parse(Mutated(text, "run 25 j16 DdB\nend 625", "run 575 j16 DdB\nend 1175"), &problem), 0);
    EXPECT_EQ(
        Parse(Mutated(text, "run 25 j16 DdB\nend 625", "run 600 j16 DdB\ncheck 1200 00000000\nend 1200"),
              &problem),
        -1);
    EXPECT_EQ(problem.kind, ReplayDamaged);
    // The most events a frame keeps, and one more.
    std::string most = "run 10";
    for (int i = 0; i < FrameEventRoom; ++i) most += " j8";
    EXPECT_EQ(Parse(Mutated(text, "run 10 j8 F", most), &problem), 0);
    EXPECT_EQ(Parse(Mutated(text, "run 10 j8 F", most + " F"), &problem), -1);
    EXPECT_EQ(problem.line, 13);
}

TEST_F(ReplayText, CarriedValuesTheGameGivesAreTaken) {
    // The ends of each range, as the game itself can leave them.
    const char* const carried[] = {"carried -4 -6 -2147483648 1 0 0 301 1 81 1199999999",
                                   "carried 4 6 2147483647 0 2047483647 21780 0 0 0 0"};
    for (const char* line : carried) {
        const std::string bytes = Mutated(text, "carried 0 0 -36 0 0 0 0 0 0 0", line);
        ASSERT_NE(bytes, "");
        EXPECT_EQ(Parse(bytes, nullptr), 0) << line;
    }
}

TEST_F(ReplayText, MessagesNameTheFileAndTheFault) {
    const ReplayProblem problems[] = {
        {ReplayNotAReplay, 0, 0}, {ReplayCutShort, 0, 0}, {ReplayBadSum, 0, 0}, {ReplayDamaged, 0, 12}};
    const char* expected[] = {"ERROR:f is not a replay at LoadReplay()",
                              "ERROR:f is cut short at LoadReplay()",
                              "ERROR:f is damaged (its check sum differs) at LoadReplay()",
                              "ERROR:f is damaged at line 12 at LoadReplay()"};
    for (int i = 0; i < 4; ++i) EXPECT_EQ(ReplayProblemText("f", problems[i]), expected[i]);
    TempDir dir;
    const std::string path = dir.Write("cut.replay", text.substr(0, text.size() / 2));
    Replay r;
    testing::internal::CaptureStderr();
    EXPECT_EQ(LoadReplay(path.c_str(), r), -1);
    EXPECT_EQ(testing::internal::GetCapturedStderr(), "ERROR:" + path + " is cut short at LoadReplay()\n");
    testing::internal::CaptureStderr();
    EXPECT_EQ(LoadReplay(dir.File("none.replay").c_str(), r), -1);
    EXPECT_EQ(testing::internal::GetCapturedStderr(), "ERROR:cant open " + dir.File("none.replay") + "\n");
}

TEST_F(ReplayText, SavedFileReadsBackAndLeavesNothingBeside) {
    TempDir dir;
    Replay r;
    ASSERT_EQ(ParseReplay(text.data(), text.size(), r, nullptr), 0);
    const std::string path = dir.File("saved.replay");
    ASSERT_EQ(SaveReplay(r, path.c_str()), 0);
    Replay back;
    ASSERT_EQ(LoadReplay(path.c_str(), back), 0);
    EXPECT_EQ(FormatReplay(back), text);
    EXPECT_FALSE(std::ifstream(path + ".new").good());
    testing::internal::CaptureStderr();
    EXPECT_EQ(SaveReplay(r, dir.File("no/such/folder.replay").c_str()), -1);
    // One line, saying what failed and why.
    EXPECT_EQ(testing::internal::GetCapturedStderr(),
              "cant open " + dir.File("no/such/folder.replay") + ": No such file or directory\n");
}

namespace {

// A replay whose result is the row's, as one recorded for that row would be.
Replay ReplayOfRow(const RankingTable& table, int row, unsigned seed) {
    Replay r{};
    strcpy(r.gameVersion, "delvo-1");
    r.seed = seed;
    r.frames = 0;
    r.ending = ReplayEndLost;
    r.score = table.scores[row];
    r.depth = table.depths[row];
    r.time = table.times[row];
    return r;
}

struct InFolder {
    TempDir dir;
    char* before;
    InFolder() : before(getcwd(nullptr, 0)) {
        std::filesystem::create_directories(dir.File("data"));
        EXPECT_EQ(chdir(dir.path.c_str()), 0);
    }
    ~InFolder() {
        EXPECT_EQ(chdir(before), 0);
        free(before);
    }
};

// The default tables, each score row's replay saved (seeds 100 onwards), and
// then a game over of 75 points placed (row 3 of the score table only),
// named "NEW" and kept with its replay (seed 999); before gets the tables
// as they were.
void PlaceOverSavedReplays(RankingTable* scoreBefore, RankingTable* timeBefore) {
    scoreRanking = defaultRanking;
    timeRanking = defaultRanking;
    for (int row = 0; row < RankingRows; ++row) {
        char path[64];
        RankingReplayPath(RankingByScore, row, path, sizeof path);
        ASSERT_EQ(SaveReplay(ReplayOfRow(scoreRanking, row, 100 + row), path), 0);
    }
    *scoreBefore = scoreRanking;
    *timeBefore = timeRanking;
    ASSERT_GE(PlaceResult(75, 33, NoGoalTime), 0);
    strcpy(scoreRanking.names[3], "NEW");
    lastReplay = ReplayOfRow(scoreRanking, 3, 999);
    lastReplayKept = 1;
    KeepRankingReplays(*scoreBefore, *timeBefore);
}

}  // namespace

TEST(RankingReplays, FilesMoveWithTheirRowsAndTheNewRowGetsTheGame) {
    InFolder folder;
    RankingTable scoreBefore, timeBefore;
    ASSERT_NO_FATAL_FAILURE(PlaceOverSavedReplays(&scoreBefore, &timeBefore));
    ASSERT_EQ(nameEntry.scoreRow, 3);
    ASSERT_EQ(nameEntry.timeRow, RankingSpareRow);

    // Nothing moves on the disk until the table itself is saved, but the
    // rows already offer their games.
    auto seedOnDisk = [](int row) {
        char path[64];
        RankingReplayPath(RankingByScore, row, path, sizeof path);
        Replay r;
        return LoadReplay(path, r) == 0 ? r.seed : 0u;
    };
    const unsigned seeds[RankingRows] = {100, 101, 102, 999, 103, 104, 105, 106, 107, 108};
    for (int pass = 0; pass < 2; ++pass) {
        SCOPED_TRACE(pass == 0 ? "kept" : "saved");
        for (int row = 0; row < RankingRows; ++row) {
            Replay r;
            ASSERT_EQ(LoadRankingReplay(RankingByScore, row, r), 0) << "row " << row;
            EXPECT_EQ(r.seed, seeds[row]) << "row " << row;
            EXPECT_EQ(seedOnDisk(row), pass == 0 ? 100u + row : seeds[row]) << "row " << row;
            EXPECT_FALSE(RankingRowHasReplay(RankingByTime, row));
        }
        SaveRankingReplays(RankingByScore, 1);
        SaveRankingReplays(RankingByTime, 1);
    }
    // A file that is not the row's game (left from an older table) is not
    // offered: whichever of its result's values differs.
    for (int* value : {&scoreRanking.scores[5], &scoreRanking.depths[5], &scoreRanking.times[5]}) {
        SCOPED_TRACE(value == &scoreRanking.scores[5]   ? "score"
                     : value == &scoreRanking.depths[5] ? "depth"
                                                        : "time");
        EXPECT_TRUE(RankingRowHasReplay(RankingByScore, 5));
        *value += 1;
        Replay r;
        EXPECT_FALSE(RankingRowHasReplay(RankingByScore, 5));
        EXPECT_EQ(LoadRankingReplay(RankingByScore, 5, r), -1);
        *value -= 1;
    }
}

TEST(RankingReplays, ATableThatIsNotSavedKeepsTheFilesOfTheOneOnTheDisk) {
    // With the disk full, the replays were written and the tables were not:
    // files for rows that were not in the table. Now the table goes first,
    // and a failed save leaves the files with the table the disk still has.
    InFolder folder;
    RankingTable scoreBefore, timeBefore;
    ASSERT_NO_FATAL_FAILURE(PlaceOverSavedReplays(&scoreBefore, &timeBefore));
    SaveRankingReplays(RankingByScore, 0);
    scoreRanking = scoreBefore;  // what the next start reads
    for (int row = 0; row < RankingRows; ++row) {
        Replay r;
        ASSERT_EQ(LoadRankingReplay(RankingByScore, row, r), 0) << "row " << row;
        EXPECT_EQ(r.seed, 100u + row) << "row " << row;
    }
}

TEST(RankingReplays, NewFilesACutSaveLeftAreRemovedAtStart) {
    InFolder folder;
    const std::string left[] = {"./data/delvo-0.replay.new", "./data/delvotime-9.replay.new"};
    for (const std::string& path : left) std::ofstream(path) << "half";
    std::ofstream("./data/delvo-0.replay") << "kept";
    RemoveCutRankingReplaySaves();
    for (const std::string& path : left) EXPECT_FALSE(std::ifstream(path).good()) << path;
    EXPECT_TRUE(std::ifstream("./data/delvo-0.replay").good());
}

TEST(Attract, DueAfterThirtySecondsWithoutInputAndNeverWhenTurnedOff) {
    ResetSettings();
    CInput none{}, held{};
    held.left = 1;
    int idle = 0;
    int due = 0;
    for (int frame = 1; frame <= 1800; ++frame) due += AttractDue(none, &idle);
    EXPECT_EQ(due, 1);
    EXPECT_EQ(AttractFrames(), 1800);
    for (int frame = 1; frame < 1799; ++frame) AttractDue(none, &idle);
    EXPECT_EQ(AttractDue(held, &idle), 0);
    EXPECT_EQ(idle, 0);
    settings.defaultFps = 50;
    EXPECT_EQ(AttractFrames(), 1500);
    // 30 s at a frame rate whose product overflows an int: the longest wait
    // an int holds (it was below 0, and the demo started at once).
    settings.defaultFps = 71582789;
    EXPECT_EQ(AttractFrames(), INT_MAX);
    settings.attractMode = 0;
    due = 0;
    for (int frame = 1; frame <= 5000; ++frame) due += AttractDue(none, &idle);
    EXPECT_EQ(due, 0);
}

TEST(ReplayFile, MangledRecordingsNeverCrashTheReaderNorPassAsSound) {
    // Recorded games cut, flipped, doubled and spliced, most of them sealed
    // again with a sound check sum so that the body's reader has to judge them.
    std::mt19937 rng(16);
    for (const char* name : {"out-of-air", "quit-from-pause", "wander-climbs"}) {
        std::ifstream in(std::string(DELVO_SOURCE_DIR) + "/tests/replays/" + name + ".replay",
                         std::ios::binary);
        const std::string original((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
        ASSERT_FALSE(original.empty()) << name;
        Replay r;
        ASSERT_EQ(ParseReplay(original.data(), original.size(), r, nullptr), 0) << name;
        const std::string body = original.substr(0, original.rfind("sum "));
        int refused = 0;
        for (int i = 0; i < 1500; ++i) {
            std::string bytes = body;
            const size_t at = rng() % bytes.size();
            switch (rng() % 6) {
            case 0: bytes[at] = static_cast<char>(rng() % 256); break;
            case 1: bytes.erase(at, 1 + rng() % 40); break;
            case 2: bytes.insert(at, bytes.substr(rng() % bytes.size(), 1 + rng() % 60)); break;
            case 3: bytes[at] = "0123456789 \n.-DjBd"[rng() % 18]; break;
            case 4: bytes.insert(at, "99999999999999"); break;
            default: bytes.resize(at); break;
            }
            if (rng() % 5 != 0) {
                char sum[16];
                snprintf(sum, sizeof sum, "sum %08x\n", ReplayTextSum(bytes.data(), bytes.size()));
                bytes += sum;
            }
            ReplayProblem problem{};
            const int result = ParseReplay(bytes.data(), bytes.size(), r, &problem);
            if (result != 0) {
                ++refused;
                EXPECT_NE(problem.kind, ReplayFine);
            } else {
                // What reads must say again exactly what it read.
                EXPECT_EQ(FormatReplay(r), bytes);
            }
        }
        EXPECT_GT(refused, 1000) << name;
    }
}

namespace {

// The title left alone: idle for 30 s of frames, then a key during the demo,
// then Down to the last line, EXIT, and B to leave.
long titleLooks = 0;
void TitlePlayer(const CInput*, InputDevices* devices) {
    memset(devices, 0, sizeof *devices);
    const long n = ++titleLooks;
    if (n >= 1900 && n < 1910) HoldInput(devices, InputB);  // stops the demo, held into the title
    if (n >= 1930 && n < 1930 + 20 * TitleChoiceLeave && n % 20 == 10) HoldInput(devices, InputDown);
    if (n == 2050) HoldInput(devices, InputB);
}

long demoFrames = 0;
void CountDemoFrames(const Game&) {
    demoFrames += ReplayPlaying();
}

}  // namespace

TEST(Attract, TheTitlePlaysTheDemoAndAKeyBringsItBackAsItWas) {
    InFolder folder;
    BeginHeadless();
    std::ifstream in(std::string(DELVO_SOURCE_DIR) + "/tests/replays/short.replay", std::ios::binary);
    std::ofstream(DemoReplayPath, std::ios::binary) << in.rdbuf();
    scoreRanking = defaultRanking;
    timeRanking = defaultRanking;
    titleLooks = 0;
    demoFrames = 0;
    inputReadDevices = TitlePlayer;
    replayFrameObserver = CountDemoFrames;
    replayRecording = 1;
    lastReplayKept = 0;
    SeedRandom(5);
    const Field fieldBefore = field;

    // The B that stopped the demo does not start a game: the menu is
    // where it was, and Down to EXIT, B leaves.
    EXPECT_EQ(RunTitleScreen(), TitleLeave);
    EXPECT_GT(demoFrames, 80);
    EXPECT_LT(demoFrames, 120);
    EXPECT_GE(titleLooks, 2050);
    // A demo is not a game played.
    EXPECT_EQ(lastReplayKept, 0);
    EXPECT_EQ(randomSeed, 5u);
    EXPECT_EQ(randomDraws, 0ul);
    EXPECT_EQ(memcmp(&field, &fieldBefore, sizeof field), 0);

    EndHeadless();
}

TEST(Attract, TheSettingIsOnByDefaultAndOffWithNo) {
    TempDir dir;
    ResetSettings();
    EXPECT_EQ(settings.attractMode, 1);
    const struct {
        const char* text;
        int expected;
    } cases[] = {
        {"ATTRACT_MODE NO\n", 0}, {"ATTRACT_MODE YES\n", 1}, {"ATTRACT_MODE\n", 0}, {"# nothing\n", 1}};
    for (const auto& c : cases) {
        ASSERT_EQ(LoadSettingsFrom(dir.Write("delvo.ini", c.text).c_str()), 0);
        EXPECT_EQ(settings.attractMode, c.expected) << c.text;
    }
}

namespace {

long startAt = -1;
long watchedFrames = 0;
long startGivenAt = -1;
void CountWatchedFrames(const Game&) {
    watchedFrames += ReplayPlaying();
}
// START (Escape on the desktop) once startAt frames have been watched.
int StartWhenDue(int* button, int* other) {
    *button = -1;
    *other = PlatformEventNone;
    if (startAt < 0 || watchedFrames < startAt || startGivenAt == startAt) return 0;
    startGivenAt = startAt;
    *button = JoyButtonStart;
    return 1;
}

}  // namespace

TEST(RankingReplays, TheChosenRowPlaysWithXAndStartEndsIt) {
    InFolder folder;
    BeginHeadless();
    Replay recorded;
    ASSERT_EQ(
        LoadReplay((std::string(DELVO_SOURCE_DIR) + "/tests/replays/out-of-air.replay").c_str(), recorded),
        0);
    scoreRanking = defaultRanking;
    timeRanking = defaultRanking;
    // Row 2 holds that recorded's result; its replay file is beside the rankings.
    scoreRanking.scores[2] = recorded.score;
    scoreRanking.depths[2] = recorded.depth;
    scoreRanking.times[2] = recorded.time;
    char path[64];
    RankingReplayPath(RankingByScore, 2, path, sizeof path);
    ASSERT_EQ(SaveReplay(recorded, path), 0);
    replayFrameObserver = CountWatchedFrames;
    eventSource = StartWhenDue;
    startAt = -1;
    watchedFrames = 0;
    startGivenAt = -1;

    RankingReplayChoice choice = {};
    ChooseRankingReplay(choice, nullptr, 0);
    EXPECT_EQ(choice.has[RankingByScore][2], 1);
    EXPECT_EQ(choice.has[RankingByScore][1], 0);
    CInput down{}, none{}, confirm{};
    down.down = 1;
    confirm.buttonX = 1;
    // Down moves one row and then waits out its repeat delay.
    EXPECT_EQ(ChooseRankingReplay(choice, &down, 0), 0);
    for (int i = 0; i < 8; ++i) ChooseRankingReplay(choice, &none, 0);
    EXPECT_EQ(ChooseRankingReplay(choice, &down, 0), 0);
    EXPECT_EQ(choice.row, 2);
    // X on the time page's row 2 plays nothing: that row has no replay.
    EXPECT_EQ(ChooseRankingReplay(choice, &confirm, 1), 0);
    EXPECT_EQ(watchedFrames, 0);
    // On the score page it plays the recorded to its end...
    startAt = -1;
    EXPECT_EQ(ChooseRankingReplay(choice, &confirm, 0), 1);
    EXPECT_EQ(watchedFrames, recorded.frames);
    // ...or until START.
    watchedFrames = 0;
    startAt = 100;
    EXPECT_EQ(ChooseRankingReplay(choice, &confirm, 0), 1);
    EXPECT_GE(watchedFrames, 100);
    EXPECT_LE(watchedFrames, 102);
    EXPECT_EQ(quitRequested, 0);

    EndHeadless();
}

// --verify gives a line for every file, read or not, same or different, and
// fails when any one failed; it stopped at the first, and cut a long path's
// line at a fixed length with no line end.
TEST(ReplayVerify, EveryFileHasItsLineAndAnyFailureFailsTheRun) {
    TempDir dir;
    const std::string good = std::string(DELVO_SOURCE_DIR) + "/tests/replays/short.replay";
    const std::string missing = dir.File("none.replay");
    std::string longPath = dir.path;
    while (longPath.size() < 1390) longPath += "/" + std::string(100, 'a');
    const std::string fifo = dir.File("fifo.replay");
    ASSERT_EQ(mkfifo(fifo.c_str(), 0600), 0);
    std::string paths[] = {missing, good, longPath, fifo, good};
    char* argv[5];
    for (int i = 0; i < 5; ++i) argv[i] = &paths[i][0];
    alarm(120);
    testing::internal::CaptureStdout();
    testing::internal::CaptureStderr();
    const int result = VerifyReplayFiles(5, argv);
    const std::string out = testing::internal::GetCapturedStdout();
    testing::internal::GetCapturedStderr();
    alarm(0);
    EXPECT_EQ(result, 1);
    std::vector<std::string> lines;
    for (size_t at = 0, end; (end = out.find('\n', at)) != std::string::npos; at = end + 1)
        lines.push_back(out.substr(at, end - at));
    ASSERT_EQ(lines.size(), 5u) << out;
    EXPECT_EQ(out.back(), '\n');
    EXPECT_EQ(lines[0], missing + ": not read");
    EXPECT_EQ(lines[2], longPath + ": not read");
    EXPECT_EQ(lines[3], fifo + ": not read");
    for (int i : {1, 4}) {
        EXPECT_EQ(lines[i].rfind(good + ": ", 0), 0u) << lines[i];
        EXPECT_NE(lines[i].find(": same"), std::string::npos) << lines[i];
    }
    // Only sound files: 0.
    testing::internal::CaptureStdout();
    EXPECT_EQ(VerifyReplayFiles(1, argv + 1), 0);
    testing::internal::GetCapturedStdout();
}

// A file of the older format (device reads and events at the seams) is
// played once and kept as the game records today: the very file that
// recording the same game gives. One whose checks fail is refused by name.
TEST(ReplayConversion, AnOlderFileBecomesTheFileRecordingGivesAndPlaysThrough) {
    TempDir dir;
    const std::string corpus = std::string(DELVO_SOURCE_DIR) + "/tests/replays/";
    // A pause answered with Y, and a game played by hand in the window.
    for (const char* name : {"quit-from-pause", "hand-played"}) {
        SCOPED_TRACE(name);
        const std::string old = corpus + "format-1/" + name + ".replay";
        const std::string out = dir.File(std::string(name) + ".replay");
        Replay read;
        ASSERT_EQ(LoadReplay(old.c_str(), read), 0);
        EXPECT_EQ(read.format, 1);
        ASSERT_EQ(ConvertReplayFile(old.c_str(), out.c_str()), 0);
        EXPECT_EQ(ReadFile(out), ReadFile(corpus + name + ".replay"));
        static Replay converted;
        ASSERT_EQ(LoadReplay(out.c_str(), converted), 0);
        EXPECT_EQ(converted.format, ReplayFormatVersion);
        EXPECT_EQ(converted.score, read.score);
        BeginHeadless();
        EXPECT_EQ(WatchReplay(converted, nullptr, ReplayStopOnStart), 1);
        EndHeadless();
        // A file already of today's format is kept as it is.
        const std::string again = dir.File("again.replay");
        ASSERT_EQ(ConvertReplayFile(out.c_str(), again.c_str()), 0);
        EXPECT_EQ(ReadFile(again), ReadFile(out));
    }
}

TEST(ReplayConversion, AnOlderFileThatDoesNotPlayAsRecordedIsRefusedNamingItsFormat) {
    TempDir dir;
    const std::string old =
        ReadFile(std::string(DELVO_SOURCE_DIR) + "/tests/replays/format-1/quit-from-pause.replay");
    struct Case {
        const char* from;
        const char* to;
    } cases[] = {
        {"end 541 d7a40ebb", "end 541 d7a40ebc"},  // the end's check value
        {"result lost 24", "result lost 25"},      // the result
        {"\nrun 1 . DrB\n", "\nrun 1 . DlB\n"},    // a read: a dig to the left, not the right
        {"\nrun 3 . D\n", "\nrun 3 D\n"},          // a read less than the game makes
    };
    for (const Case& c : cases) {
        const std::string bytes = Mutated(old, c.from, c.to);
        ASSERT_NE(bytes, "") << c.from;
        const std::string path = dir.Write("old.replay", bytes);
        const std::string out = dir.File("new.replay");
        std::remove(out.c_str());
        testing::internal::CaptureStderr();
        EXPECT_EQ(ConvertReplayFile(path.c_str(), out.c_str()), 1) << c.to;
        const std::string said = testing::internal::GetCapturedStderr();
        EXPECT_NE(
            said.find("ERROR:" + path +
                      " is a replay of format 1 that does not play as recorded, this game reads format 2 "
                      "at ConvertReplay()\n"),
            std::string::npos)
            << said;
        EXPECT_FALSE(std::ifstream(out).good()) << c.to;
        // Played or verified, it is named by its format too.
        std::string arg = path;
        char* argv[] = {&arg[0]};
        testing::internal::CaptureStdout();
        testing::internal::CaptureStderr();
        EXPECT_EQ(VerifyReplayFiles(1, argv), 1);
        testing::internal::GetCapturedStdout();
        EXPECT_NE(testing::internal::GetCapturedStderr().find(" is a replay of format 1 that does not play"),
                  std::string::npos);
    }
}
