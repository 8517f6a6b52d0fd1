#include "screens/replay_watch.h"

#include <fcntl.h>
#include <unistd.h>

#include <cstdio>
#include <cstring>

#include "assets/font.h"
#include "field/game_state.h"
#include "frame/pacing.h"
#include "game/game_loop.h"
#include "input/events.h"
#include "input/input.h"
#include "platform/display.h"
#include "ranking/ranking_replays.h"
#include "screens/game_screen.h"
#include "screens/screen.h"
#include "settings/settings.h"
#include "sound/music.h"

const char* watchSign = nullptr;
const char* const DemoReplayPath = "./data/demo.replay";

namespace {

constexpr int AttractSeconds = 30;
constexpr int ChoiceRepeatDelay = 8;
constexpr int ReplayMarkColumn = 23;  // past the ranking screen's longest line
constexpr int PointerOffset = 25;     // left of the page's row numbers
// In the panel, between the score and the air gauge, centred on it.
constexpr int PanelCentreX = 269, SignY = 132;

// The headless check's clock: every wait is over at once.
int64_t verifyMicros = 0;
PacerTime VerifyClock() {
    return {verifyMicros / 1000000, verifyMicros % 1000000};
}
void VerifyIdle(uint32_t remainingMicros) {
    verifyMicros += remainingMicros;
}
int NoEvents(int*, int*) {
    return 0;
}
void NoDevices(const CInput*, InputDevices*) {}

}  // namespace

void DrawReplaySign() {
    if (!watchSign) return;
    const int width = static_cast<int>(strlen(watchSign)) * 8;
    CffontDraw(font, watchSign, screen_back, PanelCentreX - width / 2, SignY);
}

int WatchReplay(const Replay& replay, const char* sign, int stopKey) {
    // The recorded player's volume presses play along; the watcher's volume comes back after.
    const int volume = settings.generalVolume;
    // A game of its own: the program's, and what its next game takes over
    // from it, stay as they were. Static, as it holds a whole field. Empty
    // at each start, so that a replay plays alike however many were played
    // before it: the cells' vanishTimer, which neither the stage generation
    // nor the carry sets, counts in the check values.
    static Game watched;
    memset(&watched, 0, sizeof watched);
    ReplayPlaybackBegins(replay, stopKey);
    watchSign = sign;
    BeginGame(watched, ReplayCarry(replay));
    RunGame(watched);
    watchSign = nullptr;
    const long frame = ReplayDifferenceFrame();
    const bool closed = ReplayCloseSeen() != 0;
    const bool asked = ReplayStopped() && frame < 0 && !closed;
    const int through = ReplayPlayedThrough();
    if (frame >= 0)
        fprintf(stderr, "ERROR:the replay differs from its recording at frame %ld (%s) at WatchReplay()\n",
                frame, ReplayDifference());
    ReplayPlaybackEnds();
    // Keys typed meanwhile (the one that ended it, say) are not the next screen's.
    ClearTypedKeys();
    if (settings.generalVolume != volume) {
        settings.generalVolume = static_cast<signed char>(volume);
        SetVolume(volume);
    }
    if (closed) quitRequested = 1;
    // Stopped by the watcher: back at once. Played out: the picture fades.
    if (sign && !asked && !closed) FadeOut();
    if (MusicPlaying()) StopMusic();
    return through;
}

int AttractFrames() {
    return FramesInMilliseconds(AttractSeconds * 1000LL, settings.defaultFps >= 1 ? settings.defaultFps : 60);
}

int AttractDue(const CInput& in, int* idleFrames) {
    const int flags[InputCount] = {in.up,          in.down,        in.left,         in.right,
                                   in.buttonB,     in.buttonA,     in.buttonX,      in.buttonY,
                                   in.buttonStart, in.buttonVolUp, in.buttonVolDown};
    for (int flag : flags) {
        if (flag) {
            *idleFrames = 0;
            return 0;
        }
    }
    if (!settings.attractMode || ++*idleFrames < AttractFrames()) return 0;
    *idleFrames = 0;
    return 1;
}

void RunAttractDemo() {
    static Replay demo;  // kept off the stack: a long game holds many reads
    // A shipped demo that does not read is said once, not every 30 s.
    static bool demoRefused = false;
    if (LoadRankingReplay(RankingByScore, 0, demo) != 0) {
        if (demoRefused) return;
        if (LoadReplay(DemoReplayPath, demo) != 0) {
            demoRefused = true;
            return;
        }
    }
    if (MusicPlaying()) StopMusic();
    WatchReplay(demo, "DEMO", ReplayStopOnAnyKey);
    if (!quitRequested) EnterScreen(titleModule);
}

int WatchRankingRow(int table, int row) {
    static Replay replay;
    if (LoadRankingReplay(table, row, replay) != 0) return 0;
    if (MusicPlaying()) StopMusic();
    WatchReplay(replay, "REPLAY", ReplayStopOnStart);
    if (!quitRequested) EnterScreen(hiscoreModule);
    return 1;
}

int ChooseRankingReplay(RankingReplayChoice& choice, const CInput* in, int pageFlag) {
    if (!in) {
        for (int table = 0; table < 2; ++table)
            for (int row = 0; row < RankingRows; ++row)
                choice.has[table][row] = RankingRowHasReplay(table, row);
        if (choice.row < 0 || choice.row >= RankingRows) choice.row = 0;
        choice.repeatDelay = 0;
        return 0;
    }
    if (choice.repeatDelay > 0) {
        --choice.repeatDelay;
    } else if (in->up || in->down) {
        choice.row = (choice.row + (in->up ? RankingRows - 1 : 1)) % RankingRows;
        choice.repeatDelay = ChoiceRepeatDelay;
    }
    const int table = pageFlag ? RankingByTime : RankingByScore;
    if (!in->buttonX || !choice.has[table][choice.row]) return 0;
    return WatchRankingRow(table, choice.row);
}

void DrawRankingReplayMarks(const RankingReplayChoice& choice, int textX, int firstY, int spacing) {
    for (int table = 0; table < 2; ++table) {
        const int x = textX + table * ScreenWidth;
        for (int row = 0; row < RankingRows; ++row) {
            const int y = firstY + spacing * row;
            if (row == choice.row) CffontDraw(font, ">", screen_back, x - PointerOffset, y);
            if (choice.has[table][row]) CffontDraw(font, "*", screen_back, x + ReplayMarkColumn * 8, y);
        }
    }
}

namespace {

// An older file that did not play as recorded cannot be kept as today's: said by its format.
void SayIfNotConverted(const char* path, const Replay& replay) {
    if (replay.format == ReplayFormatVersion || ReplayDifferenceFrame() < 0) return;
    fprintf(stderr, "%s\n",
            ReplayProblemText(path, ReplayProblem{ReplayNotConverted, replay.format, 0}).c_str());
}

}  // namespace

int PlayReplayFile(const char* path) {
    static Replay replay;
    if (LoadReplay(path, replay) != 0) return 1;
    WatchReplay(replay, "REPLAY", ReplayStopOnStart);
    SayIfNotConverted(path, replay);
    return 0;
}

void BeginHeadless() {
    ResetSettings();
    settings.joyEnabled = 0;
    // No surfaces either: every drawing step then draws nothing, as the game
    // does when its display cannot be set up, and the rules run alone.
    InitInput();
    pacerClock = VerifyClock;
    pacerIdle = VerifyIdle;
    eventSource = NoEvents;
    inputReadDevices = NoDevices;
}

void EndHeadless() {
    FreeInput();
    pacerClock = SteadyClock;
    pacerIdle = FrameIdle;
    eventSource = PollPlatformEvent;
    inputReadDevices = ReadInputDevices;
}

int VerifyReplayFiles(int count, char** paths) {
    BeginHeadless();
    // The game's own lines (the music it cannot find) would bury the verdicts.
    fflush(stdout);
    const int shown = dup(STDOUT_FILENO);
    const int quiet = open("/dev/null", O_WRONLY);
    static Replay replay;
    int result = 0;
    // One line for every file, whatever became of the ones before it.
    for (int i = 0; i < count; ++i) {
        if (LoadReplay(paths[i], replay) != 0) {
            printf("%s: not read\n", paths[i]);
            result = 1;
        } else {
            if (quiet >= 0) dup2(quiet, STDOUT_FILENO);
            const int through = WatchReplay(replay, nullptr, ReplayStopOnStart);
            SayIfNotConverted(paths[i], replay);
            fflush(stdout);
            if (shown >= 0) dup2(shown, STDOUT_FILENO);
            if (through) {
                printf("%s: %ld frames, %s, score %d, depth %d, time %d: same\n", paths[i], replay.frames,
                       replay.ending == ReplayEndGoal ? "goal" : "lost", replay.score, replay.depth,
                       replay.time);
            } else {
                printf("%s: differs at frame %ld: %s\n", paths[i], ReplayDifferenceFrame(),
                       ReplayDifference());
                result = 1;
            }
        }
        fflush(stdout);
    }
    if (quiet >= 0) close(quiet);
    if (shown >= 0) close(shown);
    EndHeadless();
    return result;
}

int ConvertReplayFile(const char* path, const char* out) {
    static Replay replay, converted;
    if (LoadReplay(path, replay) != 0) return 1;
    if (replay.format == ReplayFormatVersion) return SaveReplay(replay, out) != 0;
    BeginHeadless();
    WatchReplay(replay, nullptr, ReplayStopOnStart);
    EndHeadless();
    if (ReplayConverted(converted) != 0) {
        fprintf(stderr, "%s\n",
                ReplayProblemText(path, ReplayProblem{ReplayNotConverted, replay.format, 0}).c_str());
        return 1;
    }
    return SaveReplay(converted, out) != 0;
}
