#include "screens/game_screen.h"

#include "assets/bitmaps.h"
#include "assets/font.h"
#include "assets/slots.h"
#include "field/game_state.h"
#include "field/join_masks.h"
#include "field/start_area.h"
#include "frame/pacing.h"
#include "game/air_and_score.h"
#include "game/game_loop.h"
#include "game/game_modes.h"
#include "game/player.h"
#include "input/events.h"
#include "input/frame_input.h"
#include "platform/display.h"
#include "ranking/ranking_files.h"
#include "ranking/ranking_replays.h"
#include "ranking/statistics.h"
#include "render/field_view.h"
#include "render/hud.h"
#include "render/prompts.h"
#include "replay/replay.h"
#include "screens/name_entry.h"
#include "screens/replay_watch.h"
#include "screens/result_screen.h"
#include "screens/screen.h"
#include "settings/settings.h"
#include "sound/music.h"

#include <cstdio>

namespace {

constexpr int PauseDim = 64;
constexpr int KindMarkX = 4, KindMarkY = 228;

// Each stage's time as the game passes it, for the statistics: the rules
// keep only their sum.
struct StageTimes {
    int stage;      // the stage the game was in at the last frame
    int totalTime;  // the sum of the stage times then
    int times[StatisticsStages];
};
StageTimes stageTimes;

// The game RunGame runs: the program's own, or a replay's played back.
Game* running = &game;

void NoteStageTimes(const Game& g) {
    const PlayState& p = g.play;
    StageTimes& t = stageTimes;
    if (p.stage == t.stage) return;
    if (t.stage >= 0 && t.stage < StatisticsStages) t.times[t.stage] = p.totalTime - t.totalTime;
    t.stage = p.stage;
    t.totalTime = p.totalTime;
}

// The pause screen's answer: -1 while it stays, else RunPauseScreen's result.
int pauseAnswer = -1;

// The events that answer the pause screen; the rest of the queue waits.
int AnswersPause(int button, int other) {
    return button == JoyButtonStart || button == JoyButtonY || other == PlatformEventQuit;
}

// The pause screen takes its frame's events: START resumes, Y quits the game,
// the volume buttons work, a close request quits.
void PauseEvents() {
    FrameInput frame;
    ReplayFrameInput(*running, inputState, 0, AnswersPause, frame);
    for (int i = 0; i < frame.eventCount; ++i) {
        const FrameEvent& e = frame.events[i];
        if (e.button == JoyButtonStart) pauseAnswer = 0;
        if (e.button == JoyButtonY || e.other == PlatformEventQuit) pauseAnswer = 1;
        if (e.button == JoyButtonVolUp) ApplyVolumeButtons(1, 0);
        if (e.button == JoyButtonVolDown) ApplyVolumeButtons(0, 1);
    }
}

int StepPause() {
    if (pauseAnswer >= 0) return 0;
    ReplayFrameDone(*running);
    if (ReplayStopped()) {
        pauseAnswer = 1;
        return 0;
    }
    return 1;
}

void DrawPause() {
    BlitAt(screen_saved, screen_back, 0, 0);
}

const Screen pauseScreen = {PauseEvents, StepPause, DrawPause, 1};

// The pause checks come first; the frame's input is read after them.
int StepGame() {
    Game& g = *running;
    PlayState& p = g.play;
    while (p.paused == 1) {
        int quit = RunPauseScreen();
        p.paused = 0;
        if (quit == 1) p.gameOver = 1;  // no sound; the game-over frames run as usual
    }
    if (quitRequested || ReplayStopped()) return 0;
    const int goesOn = PlayGameFrame(g);
    NoteStageTimes(g);
    ReplayFrameDone(g);
    if (!goesOn || ReplayStopped()) return 0;
    // The frame will be drawn.
    StepLowAirWarning(g);
    StepBursts(g);
    return 1;
}

void DrawGame() {
    DrawGameScreen(*running);
    DrawReplaySign();
    // A game that cannot rank says so all along.
    const char* mark = GameKindMark();
    if (*mark) CffontDrawPlated(font, mark, screen_back, KindMarkX, KindMarkY);
}

const Screen gameScreen = {nullptr, StepGame, DrawGame, 1};

}  // namespace

void BeginGame(Game& g, const GameCarry& carry) {
    // The recording takes the draws and what carries over before the stage is made.
    ReplayGameStarts(carry);
    StartGame(g, carry);
}

void BeginGame(const GameCarry& carry) {
    BeginGame(game, carry);
}

int PlayGameFrame(Game& g) {
    FrameInput frame;
    const int playerTakes = PlayerReadsControls(g);
    ReplayFrameInput(g, inputState, GameFrameReadsDevices(g), nullptr, frame);
    const int goesOn = StepGameFrame(g, frame);
    if (playerTakes && frame.devicesRead)
        ApplyVolumeButtons(frame.controls[InputVolUp], frame.controls[InputVolDown]);
    return goesOn;
}

int RunPauseScreen() {
    DarkenScreenBack(PauseDim);
    CBmpsDraw(pauseBitmaps, screen_back, PausePictureSlot, 85, 99);
    DrawPauseHint(85, 99);
    SaveScreenBack();
    pauseAnswer = -1;
    // The dimmed picture is up before the first events are read.
    DrawPause();
    PresentFrame();
    AdvanceGameClock(gameClock);
    RunScreen(pauseScreen);
    return pauseAnswer;
}

int gameResultsKept = 1;
int gamePlayKind = PlayRanked;
int gameStartStage = 0;
int gameAssistStep = 0;

namespace {

// The player's own settings while an assisted game plays with its own.
Settings settingsBeforeAssist;
bool assistApplied = false;

void PutBackSettings() {
    if (!assistApplied) return;
    settings.airDecreaseWait = settingsBeforeAssist.airDecreaseWait;
    settings.airDownSpeed = settingsBeforeAssist.airDownSpeed;
    assistApplied = false;
}

}  // namespace

void StartChosenGame() {
    PutBackSettings();
    if (gamePlayKind == PlayAssisted && gameAssistStep > 0) {
        settingsBeforeAssist = settings;
        AssistSettings(settings, gameAssistStep);
        assistApplied = true;
    }
    BeginGame(game, TakeGameCarry(game));
    if (gamePlayKind == PlayPractice) StartAtStage(game, gameStartStage);
}

const char* GameKindMark() {
    static char mark[16];
    if (gamePlayKind == PlayPractice) return "PRACTICE";
    if (gamePlayKind != PlayAssisted) return "";
    snprintf(mark, sizeof mark, "ASSIST %d", gameAssistStep);
    return mark;
}

void SummariseGame(GameSummary& g) {
    const PlayState& p = game.play;
    g = GameSummary{};
    g.kind = gamePlayKind;
    g.startStage = gameStartStage;
    const int depth = Depth(game);
    g.depth = depth > 0 ? depth : 0;
    g.score = p.score;
    g.stage = p.stage;
    g.goal = game.end == GameWon;
    g.blocks = p.blocksDug;
    // The stages passed, and the one the game ended in as far as it went.
    long long time = 0;
    for (int i = 0; i < StatisticsStages; ++i) {
        g.stageTimes[i] = stageTimes.times[i];
        time += stageTimes.times[i];
    }
    if (!g.goal) time += gameClock.elapsedMs / 10;
    g.time = time > 0x7fffffff ? 0x7fffffff : static_cast<int>(time);
    g.goalTime = g.goal ? p.totalTime : 0;
}

namespace {

// Adds the game to the statistics, writes them, and shows its result: 0
// when the window was closed meanwhile.
int ShowResult() {
    GameSummary summary;
    SummariseGame(summary);
    const ResultComparison best = CompareResult(statistics, summary);
    AddGameToStatistics(statistics, summary);
    SaveStatisticsFile();
    RunResultScreen(summary, best);
    return !quitRequested;
}

}  // namespace

void RunGame(Game& g) {
    running = &g;
    g.end = GameGoesOn;
    stageTimes = StageTimes{};
    stageTimes.stage = g.play.stage;
    stageTimes.totalTime = g.play.totalTime;
    UpdateJoinMasks(g.field);
    StepLowAirWarning(g);
    StepBursts(g);
    DrawGameScreen(g);
    FadeIn();
    BeginScreen();
    RunScreen(gameScreen);
    running = &game;
    PutBackSettings();

    // A close request ends the game where it stands, without recording it.
    ReplayGameEnds(g, quitRequested ? ReplayEndClosed : g.end == GameWon ? ReplayEndGoal : ReplayEndLost);
    // A replay watched is not a game played: nothing of it is recorded, and
    // only the program's own game reaches the results and the rankings.
    if (quitRequested || ReplayPlaying() || &g != &game) return;
    if (gameResultsKept && !ShowResult()) return;
    // Practice and assisted games are counted apart and never ranked.
    if (gamePlayKind != PlayRanked) {
        StopMusic();
        FadeOut();
        return;
    }
    const RankingTable scoreBefore = scoreRanking, timeBefore = timeRanking;
    // A placed result is written as soon as its initials are confirmed: a
    // handheld is more often switched off than left from the title.
    if (game.end == GameLost) {
        const int placed = RecordGameOverResult();
        if (quitRequested) return;
        KeepRankingReplays(scoreBefore, timeBefore);
        if (placed >= 0) SaveRankingFiles();
        StopMusic();
        FadeOut();
    } else {
        // At the goal the music plays on until the title loads its own.
        const int placed = RecordGoalResult();
        if (quitRequested) return;
        KeepRankingReplays(scoreBefore, timeBefore);
        if (placed >= 0) SaveRankingFiles();
    }
}

void RunGame() {
    RunGame(game);
}
