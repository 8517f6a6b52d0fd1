// Plays one game with a scripted player, headless and as fast as it can,
// through the game's own loop with recording on, and writes its replay.
//
//   replaygen [--seed N] [--bot digger|demo|idle|wander] [--set KEY VALUE]...
//             [--pause-at FRAME] [--quit-at FRAME] [--focus-at FRAME] OUT
//   replaygen --convert OLD.replay OUT   (an older format's game, played once and kept anew)
//
// The bots read the field and the play state as a player reads the screen.

#include <climits>
#include <cstdio>
#include <cstdlib>
#include <cstring>

#include "field/field.h"
#include "field/game_state.h"
#include "field/play_state.h"
#include "field/stage.h"
#include "field/start_area.h"
#include "field/support.h"
#include "game/game_loop.h"
#include "input/events.h"
#include "input/input.h"
#include "ranking/ranking.h"
#include "replay/replay.h"
#include "screens/game_screen.h"
#include "screens/name_entry.h"
#include "screens/replay_watch.h"
#include "settings/settings.h"
#include "sound/effects.h"
#include "sound/music.h"

#include <mikmod.h>

namespace {

enum Bot { BotDigger, BotDemo, BotIdle, BotWander };

Bot bot = BotDigger;
long samples = 0;  // device samples so far: the bot's clock
long pauseAt = -1, quitAt = -1, focusAt = -1;
int pauseFramesLeft = -1;  // frames the pause screen is left open
bool quitFromPause = false;
unsigned wanderState = 1;
bool lastDig = false;
long stuckSince = 0;
int lastDepth = -1000;
int detour = 0;  // columns to go sideways when stuck

unsigned Wander() {
    wanderState = wanderState * 1103515245u + 12345u;
    return (wanderState >> 16) & 0x7fff;
}

const Cell* At(int column, int row) {
    return InField(column, row) ? &CellAt(column, row) : nullptr;
}

bool Open(const Cell* c) {
    return c && (c->kind == KindEmpty || c->kind == KindAirCapsule || c->state == StateVanishing);
}

// The column the bot wants: a capsule not far below, else under a block that
// is not hard, else where it is.
// No hard block in this row between the two columns (target included).
bool SoftPath(int from, int to, int row) {
    const int dir = to > from ? 1 : -1;
    for (int c = from + dir; c != to + dir; c += dir) {
        const Cell* cell = At(c, row);
        if (!cell || cell->kind == KindHard) return false;
    }
    return true;
}

int TargetColumn(int col, int row, bool capsules) {
    if (detour != 0) return col + detour;
    if (capsules && playState.air < 70) {
        for (int r = row + 1; r < row + 4 && r < FieldRows; ++r)
            for (int c = 0; c < FieldColumns; ++c)
                if (At(c, r)->kind == KindAirCapsule && (c == col || SoftPath(col, c, row))) return c;
    }
    const Cell* below = At(col, row + 1);
    if (below && below->kind == KindHard) {
        for (int d = 1; d < FieldColumns; ++d) {
            for (int c : {col - d, col + d}) {
                const Cell* b = At(c, row + 1);
                if (b && b->kind != KindHard && SoftPath(col, c, row)) return c;
            }
        }
    }
    return col;
}

void PressDig(InputDevices* d) {
    // One dig per press: the button must be let go in between.
    if (!lastDig) HoldInput(d, InputB);
    lastDig = !lastDig;
}

void Decide(InputDevices* d) {
    const PlayState& p = playState;
    if (bot == BotIdle) return;
    if (bot == BotWander) {
        static int control = -1, left = 0;
        if (left-- <= 0) {
            static const int controls[] = {InputDown, InputDown, InputLeft, InputRight, InputUp, -1};
            control = controls[Wander() % 6];
            left = 3 + static_cast<int>(Wander() % 30);
        }
        if (control >= 0) HoldInput(d, control);
        if (Wander() % 3 == 0) PressDig(d);
        return;
    }
    if (p.climbing || p.playerY < 0 || p.playerY % CellSize != 0) return;
    const int row = p.playerY / CellSize;
    const int col = p.playerX / CellSize + (p.playerX % CellSize > 11 ? 1 : 0);
    // Stuck for a while (a wall of hard blocks, a block it keeps missing): go sideways.
    const int depth = p.stage * 1000 + row;
    if (depth != lastDepth) {
        lastDepth = depth;
        stuckSince = samples;
        detour = 0;
    } else if (samples - stuckSince > 240 && detour == 0) {
        detour = (Wander() % 2) ? 1 : -1;
        if (col + detour < 0 || col + detour >= FieldColumns) detour = -detour;
        stuckSince = samples;
    }
    int target = TargetColumn(col, row, bot == BotDemo || bot == BotDigger);
    if (target < 0) target = 0;
    if (target >= FieldColumns) target = FieldColumns - 1;
    if (target == col) {
        detour = 0;
        HoldInput(d, InputDown);
        PressDig(d);
        return;
    }
    const int dir = target > col ? 1 : -1;
    const int walk = dir > 0 ? InputRight : InputLeft;
    if (p.playerX % CellSize != 0) {
        // Between columns: walk on, or stand and dig sideways when close to the line.
        HoldInput(d, walk);
        return;
    }
    const Cell* side = At(col + dir, row);
    if (Open(side)) {
        if (!side || side->state != StateVanishing) HoldInput(d, walk);
        return;
    }
    // Facing the block is enough to dig it; pushing would start a climb.
    if (!lastDig) HoldInput(d, walk);
    PressDig(d);
}

void Quiet(SAMPLE*) {}

// The bot decides on the field as the player step sees it: after the
// step's first passes, which clear the vanished blocks and settle the landed
// groups (the game over reads before them). The devices are read before the
// frame's rules, so those passes are run on the real game and undone.
void Devices(const CInput*, InputDevices* d) {
    memset(d, 0, sizeof *d);
    ++samples;
    if (playState.gameOver) {
        Decide(d);
        return;
    }
    static Field fieldBefore;
    fieldBefore = field;
    const PlayState playBefore = playState;
    Burst burstsBefore[BurstCount];
    memcpy(burstsBefore, bursts, sizeof bursts);
    void (*listener)(SAMPLE*) = soundEffectListener;
    soundEffectListener = Quiet;
    RemoveVanished(field);
    CheckLandedGroups(field);
    Decide(d);
    soundEffectListener = listener;
    field = fieldBefore;
    playState = playBefore;
    memcpy(bursts, burstsBefore, sizeof bursts);
}

int Events(int* button, int* other) {
    *button = -1;
    *other = PlatformEventNone;
    static long givenAt = -1;
    // A START or a focus loss given pauses the game (unless it is lost) from
    // the next read on: the rest of the frame's queue counts as the pause's,
    // though the game takes the frame's events only once they are all read.
    static bool pauseGiven = false;
    if ((playState.paused || pauseGiven) && pauseFramesLeft >= 0) {
        // The pause screen reads until the queue is empty, once a frame.
        if (pauseFramesLeft-- > 0) return 0;
        pauseFramesLeft = -1;
        pauseGiven = false;
        *button = quitFromPause ? JoyButtonY : JoyButtonStart;
        return 1;
    }
    if (givenAt == samples) return 0;
    if (samples == pauseAt || samples == quitAt) {
        givenAt = samples;
        quitFromPause = samples == quitAt;
        pauseFramesLeft = 90;
        pauseGiven = !playState.gameOver;
        *button = JoyButtonStart;
        return 1;
    }
    if (samples == focusAt) {
        givenAt = samples;
        pauseFramesLeft = 30;
        quitFromPause = false;
        pauseGiven = !playState.gameOver;
        *other = PlatformEventFocusLost;
        return 1;
    }
    return 0;
}

bool SetSetting(const char* key, const char* value) {
    struct Named {
        const char* name;
        int* field;
    } names[] = {{"AIR_DECREASE_WAIT", &settings.airDecreaseWait},
                 {"AIR_DOWN_SPEED", &settings.airDownSpeed},
                 {"CLIMB_WAIT", &settings.climbWait},
                 {"AIR_INTERVAL", &settings.airInterval},
                 {"DEFAULT_FPS", &settings.defaultFps}};
    for (const Named& n : names) {
        if (strcmp(n.name, key) == 0) {
            *n.field = atoi(value);
            return true;
        }
    }
    return false;
}

// What the game held, for the line printed at the end.
int climbs = 0, pausedFrames = 0, lastClimbing = 0;
void CountFrame(const Game&) {
    climbs += playState.climbing && !lastClimbing;
    lastClimbing = playState.climbing;
    pausedFrames += playState.paused;
}

int Usage() {
    fprintf(stderr,
            "usage: replaygen [--seed N] [--bot digger|demo|idle|wander] [--set KEY VALUE]... "
            "[--pause-at FRAME] [--quit-at FRAME] [--focus-at FRAME] OUT\n"
            "       replaygen --convert OLD.replay OUT\n");
    return 2;
}

}  // namespace

int main(int argc, char** argv) {
    unsigned seed = 1;
    const char* out = nullptr;
    // An older replay kept as the game records today.
    if (argc == 4 && strcmp(argv[1], "--convert") == 0) return ConvertReplayFile(argv[2], argv[3]);
    BeginHeadless();
    for (int i = 1; i < argc; ++i) {
        const char* a = argv[i];
        const bool more = i + 1 < argc;
        if (strcmp(a, "--seed") == 0 && more) {
            seed = static_cast<unsigned>(strtoul(argv[++i], nullptr, 10));
        } else if (strcmp(a, "--bot") == 0 && more) {
            const char* b = argv[++i];
            bot = strcmp(b, "demo") == 0     ? BotDemo
                  : strcmp(b, "idle") == 0   ? BotIdle
                  : strcmp(b, "wander") == 0 ? BotWander
                                             : BotDigger;
        } else if (strcmp(a, "--set") == 0 && i + 2 < argc) {
            if (!SetSetting(argv[i + 1], argv[i + 2])) return Usage();
            i += 2;
        } else if (strcmp(a, "--pause-at") == 0 && more) {
            pauseAt = atol(argv[++i]);
        } else if (strcmp(a, "--quit-at") == 0 && more) {
            quitAt = atol(argv[++i]);
        } else if (strcmp(a, "--focus-at") == 0 && more) {
            focusAt = atol(argv[++i]);
        } else if (a[0] != '-' && !out) {
            out = a;
        } else {
            return Usage();
        }
    }
    if (!out) return Usage();
    wanderState = seed;
    // No result places in these tables, so the game ends without a name entry.
    for (int row = 0; row < RankingTableRows; ++row) {
        strcpy(scoreRanking.names[row], "BOT");
        strcpy(timeRanking.names[row], "BOT");
        scoreRanking.scores[row] = timeRanking.scores[row] = INT_MAX;
        scoreRanking.depths[row] = timeRanking.depths[row] = INT_MAX;
        scoreRanking.times[row] = timeRanking.times[row] = 0;
    }
    // The game's music, as the game loads it (heard by nobody): from the run
    // folder, where the build records the demo once the music is made.
    RegisterSoundDriver(&drv_nos);
    RegisterModuleLoader(&load_mod);
    RegisterModuleLoader(&load_s3m);
    StartSoundLibrary(MikMod_DriverFromAlias("nosound"), "");
    LoadMusicList();
    inputReadDevices = Devices;
    eventSource = Events;
    SeedRandom(seed);
    replayRecording = 1;
    // A recording for the build is no game of the player's.
    gameResultsKept = 0;
    replayFrameObserver = CountFrame;
    BeginGame(TakeGameCarry(game));
    RunGame();
    EndHeadless();
    if (currentModule) StopMusic();
    FreeMusicList();
    MikMod_Exit();
    if (!lastReplayKept) {
        fprintf(stderr, "replaygen: the game did not end\n");
        return 1;
    }
    if (SaveReplay(lastReplay, out) != 0) return 1;
    printf("%s: %ld frames, %s, score %d, depth %d, air %d, capsules %d, climbs %d, paused frames %d\n", out,
           lastReplay.frames, lastReplay.ending == ReplayEndGoal ? "goal" : "lost", lastReplay.score,
           lastReplay.depth, playState.air, playState.capsulesTaken, climbs, pausedFrames);
    return 0;
}
