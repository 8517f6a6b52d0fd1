// The game loop's counters through StepGameFrame, the pause toggled by the
// event pump, the pause screen with its clock, and one whole RunGame that is
// paused and quit, all with scripted controls and the fake pacer clock.

#include "game/game_loop.h"
#include "input/events.h"
#include "screens/game_screen.h"
#include "screens/name_entry.h"

#include "assets/bitmaps.h"
#include "assets/slots.h"
#include "field/field.h"
#include "field/game_state.h"
#include "field/play_state.h"
#include "field/stage.h"
#include "frame/pacing.h"
#include "input/events.h"
#include "input/input.h"
#include "platform/display.h"
#include "ranking/ranking.h"
#include "ranking/statistics.h"
#include "settings/settings.h"
#include "sound/effects.h"
#include "sound/music.h"

#include "field_fixture.h"
#include "platform_test_helpers.h"
#include "sound_spy.h"
#include "temp_dir.h"

#include <cstring>
#include <filesystem>
#include <set>
#include <string>
#include <vector>

namespace {

// What the scripted player holds down: controls by name (InputIndex).
std::set<int> held;

// Installed as inputReadDevices by the fixture. The record is wiped before `held` is applied, so a
// control counts as released as soon as it is taken out of the set.
void ScriptedDevices(const CInput*, InputDevices* devices) {
    memset(devices, 0, sizeof *devices);
    for (int control : held) HoldInput(devices, control);
}

// Queues a press without a release. An ASSERT in a void helper leaves only the helper, so after a
// failed push the calling test is marked failed but still runs on.
void PushButton(int button) {
    SDL_Event event{};
    event.type = SDL_JOYBUTTONDOWN;
    event.jbutton.button = static_cast<Uint8>(button);
    event.jbutton.state = SDL_PRESSED;
    ASSERT_EQ(SDL_PushEvent(&event), 0);
}

void PushKey(SDLKey key) {
    SDL_Event event{};
    event.type = SDL_KEYDOWN;
    event.key.state = SDL_PRESSED;
    event.key.keysym.sym = key;
    ASSERT_EQ(SDL_PushEvent(&event), 0);
}

// In SDL 1.2 a window that loses the keyboard reports an active event with gain 0 and the input
// focus bit in state.
void PushFocusLost() {
    SDL_Event event{};
    event.type = SDL_ACTIVEEVENT;
    event.active.gain = 0;
    event.active.state = SDL_APPINPUTFOCUS;
    ASSERT_EQ(SDL_PushEvent(&event), 0);
}

void DrainEvents() {
    SDL_Event event;
    while (SDL_PollEvent(&event)) {
    }
}

class GameLoop : public VideoTest {
protected:
    SoundSpy spy;
    CInput input{};

    void SetUp() override {
        VideoTest::SetUp();
        ResetSettings();
        for (int i = InputB; i < InputCount; ++i) input.oneShot[i] = 1;
        inputState = &input;
        inputReadDevices = ScriptedDevices;
        held.clear();
        FakePacerClock::Install();
        srand(7);
        StartGame(game, TakeGameCarry(game));
        DrainEvents();  // whatever the window system said on opening
        spy.Clear();
        quitRequested = 0;
    }

    // Kinds from row `top` down, on hard rock to the bottom, and the player standing at (x, y).
    static void Lay(const FieldPicture& kinds, int top, int x, int y) {
        SetKinds(kinds, top);
        // For a picture of 2 rows laid at row 10, this starts at row 12. The solid floor keeps
        // leftovers of the generated stage from moving under the scene.
        for (int row = top + static_cast<int>(kinds.size()); row < FieldRows; ++row)
            for (int column = 0; column < FieldColumns; ++column) CellAt(column, row).kind = KindHard;
        // Positions are in pixels, 24 to a cell: (96, 240) is column 4, row 10, which is the empty
        // first row of a picture laid at row 10.
        playState.playerX = x;
        playState.playerY = y;
        playState.fallFrames = 0;
    }

    // One pass with the dig button pressed, as a single press.
    static int DigPass() {
        held.insert(InputB);
        int goesOn = PlayGameFrame(game);
        held.erase(InputB);
        return goesOn;
    }

    // Passes until the game ends, at most limit; how many said it goes on.
    static int PassesUntilTheEnd(int limit) {
        for (int n = 0; n < limit; ++n)
            if (!PlayGameFrame(game)) return n;
        return limit;
    }
};

}  // namespace

TEST_F(GameLoop, LostGameShowsTwoHundredFiftyMoreFrames) {
    // START after the n-th frame of the lost game ends it in the next pass.
    for (int startAt : {0, 1, 2, 100, 249, 250}) {
        SCOPED_TRACE(startAt);
        StartGame(game, TakeGameCarry(game));
        spy.Clear();
        Lay({"........."}, 10, 96, 240);
        playState.air = 1;
        playState.airWait = 0;  // the last point goes in the first pass
        ASSERT_EQ(PlayGameFrame(game), 1);
        ASSERT_EQ(playState.gameOver, 1);
        EXPECT_EQ(spy.Plays(gameOverSound), 1);
        int shown = 0;
        for (;;) {
            if (shown + 1 == startAt) held = {InputStart};
            const int goesOn = PlayGameFrame(game);
            held.clear();
            if (!goesOn) break;
            ++shown;
            ASSERT_LE(shown, 300);
        }
        EXPECT_EQ(shown, startAt ? startAt : 250);
        EXPECT_EQ(playState.gameOverFrames, 251);
        EXPECT_EQ(spy.Plays(gameOverSound), 1);
    }
}

TEST_F(GameLoop, GoalShowsThreeHundredMoreFramesAndCanStillPause) {
    Lay({".........", "CCCCCCCCC", "CCCCCCCCC", "CCCCCCCCC", "CCCCCCCCC", "CCCCCCCCC"}, 99, 96, 99 * 24);
    playState.stage = 9;
    playState.facing = FacingDown;
    ASSERT_EQ(DigPass(), 1);
    ASSERT_EQ(playState.goalReached, 1);
    EXPECT_EQ(playState.stage, 10);
    EXPECT_EQ(std::string(playState.stageMessage).substr(0, 5), "1000m");
    EXPECT_EQ(PassesUntilTheEnd(100), 100);
    PushButton(JoyButtonStart);
    EXPECT_EQ(PlayGameFrame(game), 1);
    EXPECT_EQ(playState.paused, 1);
    playState.paused = 0;  // as the game loop does after the pause screen
    EXPECT_EQ(PassesUntilTheEnd(400), 199);
    EXPECT_EQ(playState.goalFrames, 301);
    EXPECT_EQ(playState.stage, 10);  // nothing more is dug after the goal
}

TEST_F(GameLoop, StartPressesTogglePauseOncePerPress) {
    struct Case {
        const char* name;
        std::vector<int> buttons;
        std::vector<SDLKey> keys;
        int gameOver;
        int paused;
        bool desktopOnly;
    } cases[] = {
        {"one START", {8}, {}, 0, 1, false},
        {"two STARTs", {8, 8}, {}, 0, 0, false},
        {"three STARTs", {8, 8, 8}, {}, 0, 1, false},
        {"four STARTs", {8, 8, 8, 8}, {}, 0, 0, false},
        {"other buttons", {15, 13, 16, 17, 0}, {}, 0, 0, false},
        {"START once the game is lost", {8}, {}, 1, 0, false},
        {"P", {}, {SDLK_p}, 0, 1, true},
        {"P and START", {8}, {SDLK_p}, 0, 0, true},
        {"Escape", {}, {SDLK_ESCAPE}, 0, 1, true},
        {"P twice and START", {8}, {SDLK_p, SDLK_p}, 0, 1, true},
        {"keys that are not START", {}, {SDLK_SPACE, SDLK_q, SDLK_DOWN}, 0, 0, true},
    };
    for (const Case& c : cases) {
        if (c.desktopOnly && !DesktopBuild) continue;
        SCOPED_TRACE(c.name);
        Lay({"........."}, 10, 96, 240);
        playState.paused = 0;
        playState.gameOver = c.gameOver;
        playState.gameOverFrames = 0;
        playState.airCounter = 0;
        for (int button : c.buttons) PushButton(button);
        for (SDLKey key : c.keys) PushKey(key);
        EXPECT_EQ(PlayGameFrame(game), 1);  // the pass runs to its end whatever was pressed
        EXPECT_EQ(playState.paused, c.paused);
        EXPECT_EQ(playState.airCounter, 1);
        SDL_Event left;
        EXPECT_EQ(SDL_PollEvent(&left), 0);  // every event was taken
    }
}

TEST_F(GameLoop, LosingTheFocusPausesTheDesktopGame) {
    if (!DesktopBuild) GTEST_SKIP() << "the handheld has no window";
    Lay({"........."}, 10, 96, 240);
    for (int paused : {0, 1}) {
        playState.paused = paused;
        PushFocusLost();
        PlayGameFrame(game);
        EXPECT_EQ(playState.paused, 1);
    }
    playState.paused = 0;
    playState.gameOver = 1;
    PushFocusLost();
    PlayGameFrame(game);
    EXPECT_EQ(playState.paused, 0);
}

TEST_F(GameLoop, StageMessageIsShownForThreeHundredFrames) {
    Lay({".........", "CCCCCCCCC", "CCCCCCCCC", "CCCCCCCCC", "CCCCCCCCC", "CCCCCCCCC"}, 99, 96, 99 * 24);
    playState.facing = FacingDown;
    ASSERT_EQ(DigPass(), 1);
    ASSERT_EQ(playState.stage, 1);
    EXPECT_EQ(std::string(playState.stageMessage).substr(0, 14), " 100m Passing ");
    for (int pass = 1; pass <= 300; ++pass) {
        ASSERT_EQ(PlayGameFrame(game), 1);
        ASSERT_EQ(playState.stageMessageOn, 1) << pass;
        ASSERT_EQ(playState.stageMessageFrames, pass);
    }
    PlayGameFrame(game);
    EXPECT_EQ(playState.stageMessageOn, 0);
    EXPECT_EQ(playState.gameOver, 0);
}

TEST_F(GameLoop, AirLossNoticeIsShownForEightyFrames) {
    Lay({".........", "H........"}, 10, 0, 240);
    CellAt(0, 11).hitCount = 4;
    playState.facing = FacingDown;
    ASSERT_EQ(DigPass(), 1);
    ASSERT_EQ(playState.airLossNotice, 1);
    EXPECT_EQ(playState.air, 80);
    for (int pass = 1; pass <= 80; ++pass) {
        ASSERT_EQ(PlayGameFrame(game), 1);
        ASSERT_EQ(playState.airLossNotice, 1) << pass;
    }
    PlayGameFrame(game);
    EXPECT_EQ(playState.airLossNotice, 0);
    EXPECT_EQ(playState.airLossNoticeFrames, 81);
}

TEST_F(GameLoop, StageTimeStaysZeroWhileThePlayerWaitsAtTheLandingHeight) {
    Lay({"........."}, 4, 96, 96);
    for (int frame = 0; frame < 100; ++frame) {
        PlayGameFrame(game);
        EXPECT_EQ(gameClock.elapsedMs, 0u);
        AdvanceGameClock(gameClock);
    }
    // One row further down the clock runs.
    Lay({"........."}, 5, 96, 120);
    ResetGameClock(gameClock, 60);
    for (int frame = 0; frame < 60; ++frame) {
        PlayGameFrame(game);
        AdvanceGameClock(gameClock);
    }
    EXPECT_EQ(gameClock.elapsedMs, 999u);
}

namespace {

// Pushes events from inside the pacer, so that a screen's own loop finds them.
struct EventsFromThePacer {
    static inline std::vector<int> buttons;  // pushed once the frame count is reached
    static inline long afterIdles = 0;
    static inline bool pushed = false;
    static void OnRead() {
        // The hook can run many times in a frame, so `pushed` lets the buttons through once. The
        // threshold is compared with the fake clock's own idle count, not with idles since Arm.
        if (pushed || FakePacerClock::idles < afterIdles) return;
        pushed = true;
        for (int button : buttons) PushButton(button);
    }
    static void Arm(std::vector<int> list, long idles) {
        buttons = std::move(list);
        afterIdles = idles;
        pushed = false;
        FakePacerClock::onRead = OnRead;
    }
};

class PauseScreen : public GameLoop {
protected:
    void SetUp() override {
        GameLoop::SetUp();
        screen_back = CreateWorkSurface(ScreenWidth, ScreenHeight);
        screen_saved = CreateWorkSurface(ScreenWidth, ScreenHeight);
        screen_black = CreateWorkSurface(ScreenWidth, ScreenHeight);
        Fill(screen_black, {0, 0, 0});
        pauseBitmaps = CBmpsInit(1);
        pauseBitmaps->surfaces[PausePictureSlot] =
            SDL_CreateRGBSurface(SDL_SWSURFACE, 150, 40, 16, 0xF800, 0x07E0, 0x001F, 0);
        // The surface has 5-6-5 colour bits. 252 is 63 * 4, the most that six bits of green hold,
        // so the tests can ask for exactly this value back.
        Fill(pauseBitmaps->surfaces[PausePictureSlot], {0, 252, 0});
        Fill(screen_back, {248, 248, 248});
        ResetGameClock(gameClock, 60);
        ResetFramePacer();
        volumeShowFrames = 0;
    }
    void TearDown() override {
        CBmpsFree(pauseBitmaps);
        pauseBitmaps = nullptr;
        // These surfaces are globals that outlive the fixture, so each pointer is cleared once
        // freed and no later test can draw on it. The base TearDown comes last, in reverse order
        // of SetUp.
        for (SDL_Surface** s : {&screen_back, &screen_saved, &screen_black}) {
            SDL_FreeSurface(*s);
            *s = nullptr;
        }
        GameLoop::TearDown();
    }
};

}  // namespace

TEST_F(PauseScreen, ClockRunsOnEveryPausedFrame) {
    // Pushed in the 60th frame: the screen shows 60 frames.
    EventsFromThePacer::Arm({JoyButtonStart}, 59);
    EXPECT_EQ(RunPauseScreen(), 0);
    // One idle fewer than frames shown: the 60th frame finds START and leaves without waiting for
    // another.
    EXPECT_EQ(FakePacerClock::idles, 59);
    GameClock expected{};
    ResetGameClock(expected, 60);
    // A second clock is advanced 60 times by hand, which ties the paused time to the frame count;
    // the check for 999 then pins the figure itself.
    for (int frame = 0; frame < 60; ++frame) AdvanceGameClock(expected);
    EXPECT_EQ(gameClock.elapsedMs, expected.elapsedMs);
    EXPECT_EQ(gameClock.elapsedMs, 999u);
}

TEST_F(PauseScreen, DimsTheGameAndShowsThePausePicture) {
    EventsFromThePacer::Arm({JoyButtonStart}, 3);
    EXPECT_EQ(RunPauseScreen(), 0);
    for (SDL_Surface* s : {screen_back, screen_saved}) {
        // The picture is 150 by 40 with its corner at (85, 99), so its last pixel is 85 + 149 =
        // 234 across and 99 + 39 = 138 down. The pixels at 84 and 235 lie just outside and must
        // show only the dimmed game.
        EXPECT_EQ(PixelAt(s, 85, 99), (Rgb{0, 252, 0}));
        EXPECT_EQ(PixelAt(s, 234, 138), (Rgb{0, 252, 0}));
        const Rgb dimmed = PixelAt(s, 84, 99);
        EXPECT_LT(dimmed.r, 248);
        EXPECT_GT(dimmed.r, 150);
        EXPECT_EQ(PixelAt(s, 0, 0), dimmed);
        EXPECT_EQ(PixelAt(s, 235, 138), dimmed);
    }
}

TEST_F(PauseScreen, ButtonsItAnswers) {
    // A volume press moves the volume by 5, so two ups give 60 and one down 45. START and Y leave
    // the screen at once, which is why {8, 15, 8} leaves two events behind, while buttons without
    // a meaning are used up.
    struct Case {
        const char* name;
        std::vector<int> buttons;
        int result, volume, queuedAfter;
    } cases[] = {
        {"START resumes", {8}, 0, 50, 0},
        {"Y quits", {15}, 1, 50, 0},
        {"later events stay queued", {8, 15, 8}, 0, 50, 2},
        {"other buttons are dropped", {13, 12, 14, 0, 4, 15}, 1, 50, 0},
        {"volume up, then resume", {16, 16, 8}, 0, 60, 0},
        {"volume down, then quit", {17, 15}, 1, 45, 0},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        settings.generalVolume = 50;
        volumeShowFrames = 0;
        ResetFramePacer();
        // With a threshold of 0 all the buttons go in at the first clock read, so they are met in
        // order within one frame.
        EventsFromThePacer::Arm(c.buttons, 0);
        EXPECT_EQ(RunPauseScreen(), c.result);
        EXPECT_EQ(settings.generalVolume, c.volume);
        if (c.volume != 50) {
            // Still the full 30, as the answer follows in the same frame, before any of it is
            // counted down.
            EXPECT_EQ(volumeShowFrames, 30);
        }
        int queued = 0;
        SDL_Event event;
        while (SDL_PollEvent(&event)) ++queued;
        // Counting also empties the queue, so no leftover press can answer the next case's screen.
        EXPECT_EQ(queued, c.queuedAfter);
    }
    EXPECT_EQ(spy.Total(), 0);
}

TEST_F(PauseScreen, DesktopKeysStandInForTheButtons) {
    if (!DesktopBuild) GTEST_SKIP() << "the handheld has no keyboard";
    struct {
        SDLKey key;
        int result, volume;
    } cases[] = {
        {SDLK_p, 0, 50},
        {SDLK_ESCAPE, 0, 50},
        {SDLK_q, 1, 50},
    };
    for (auto c : cases) {
        SCOPED_TRACE(c.key);
        settings.generalVolume = 50;
        ResetFramePacer();
        // Takes away any button hook; the keys are queued before the screen opens instead.
        FakePacerClock::onRead = nullptr;
        // Plus has to go first, since the key after it closes the screen and anything later would
        // stay in the queue.
        PushKey(SDLK_PLUS);
        PushKey(c.key);
        EXPECT_EQ(RunPauseScreen(), c.result);
        EXPECT_EQ(settings.generalVolume, 55);
    }
}

namespace {

// Drives a whole RunGame: once the player has landed it presses START, and
// once the game is paused it presses Y in the pause screen.
struct PauseThenQuit {
    static inline int phase = 0;
    static void OnRead() {
        // 96 is row 4, the height at which the player lands. The phase moves on with each push, so
        // every button is sent once however often the clock is read.
        if (phase == 0 && playState.playerY == 96) {
            PushButton(JoyButtonStart);
            phase = 1;
        } else if (phase == 1 && playState.paused == 1) {
            // Sent only once the game is paused: during play the event pump would take Y and drop
            // it, and the pause screen would then wait for an answer that never comes.
            PushButton(JoyButtonY);
            phase = 2;
        }
    }
};

}  // namespace

TEST_F(GameLoop, PausedAndQuitGameEndsAfterItsGameOverFramesWithoutASound) {
    // Tables no result of this game can enter, so no name entry runs.
    for (RankingTable* table : {&scoreRanking, &timeRanking})
        for (int row = 0; row < RankingTableRows; ++row) {
            strcpy(table->names[row], "AAA");
            table->scores[row] = 100000000;
            table->depths[row] = 1000;
            table->times[row] = 1;
        }
    PauseThenQuit::phase = 0;
    FakePacerClock::onRead = PauseThenQuit::OnRead;
    gameResultsKept = 0;
    srand(3);
    StartGame(game, TakeGameCarry(game));
    testing::internal::CaptureStdout();
    RunGame();
    fflush(stdout);
    const std::vector<std::string> lines = Lines(testing::internal::GetCapturedStdout());
    EXPECT_EQ(PauseThenQuit::phase, 2);
    EXPECT_EQ(playState.gameOver, 1);
    EXPECT_EQ(playState.gameOverFrames, 251);
    EXPECT_EQ(playState.paused, 0);
    EXPECT_EQ(playState.totalTime, NoGoalTime);
    EXPECT_EQ(spy.Plays(gameOverSound), 0);
    // The result line: score, depth and the time of a game that did not reach the goal.
    int results = 0;
    for (const std::string& line : lines)
        if (line == std::to_string(playState.score) + " 0 1000000") ++results;
    EXPECT_EQ(results, 1);
}

namespace {

// Drives a whole RunGame to a placed result: START and Y as PauseThenQuit,
// then X held for a while and let go, again and again, until the result
// screen and the name entry have both taken it.
struct QuitThenConfirm {
    static inline int phase = 0, reads = 0;
    static void OnRead() {
        if (phase < 2) {
            PauseThenQuit::OnRead();
            phase = PauseThenQuit::phase;
        } else if (++reads % 16 < 8) {
            held.insert(InputX);
        } else {
            held.erase(InputX);
        }
    }
};

}  // namespace

TEST_F(GameLoop, APlacedResultIsWrittenOnceItsInitialsAreConfirmed) {
    // A handheld is switched off rather than left: the tables are on the
    // disk when the game is over, not only when the player leaves the title.
    for (RankingTable* table : {&scoreRanking, &timeRanking})
        for (int row = 0; row < RankingTableRows; ++row) {
            strcpy(table->names[row], "AAA");
            table->scores[row] = -1;
            table->depths[row] = 0;
            table->times[row] = NoGoalTime;
        }
    TempDir dir;
    const std::filesystem::path before = std::filesystem::current_path();
    std::filesystem::create_directories(dir.File("data"));
    std::filesystem::current_path(dir.path);
    PauseThenQuit::phase = 0;
    QuitThenConfirm::phase = 0;
    QuitThenConfirm::reads = 0;
    FakePacerClock::onRead = QuitThenConfirm::OnRead;
    srand(3);
    StartGame(game, TakeGameCarry(game));
    testing::internal::CaptureStdout();
    RunGame();
    testing::internal::GetCapturedStdout();
    std::filesystem::current_path(before);
    EXPECT_EQ(QuitThenConfirm::phase, 2);
    RankingTable written = defaultRanking;
    LoadRanking(written, dir.File("data/delvo.scr").c_str());
    EXPECT_STREQ(written.names[0], "N.R");
    EXPECT_EQ(written.scores[0], playState.score);
    written = defaultRanking;
    LoadRanking(written, dir.File("data/delvotime.scr").c_str());
    int named = 0;
    for (int row = 0; row < RankingTableRows; ++row) named += strcmp(written.names[row], "N.R") == 0;
    EXPECT_EQ(named, 1);
}

// The volume buttons held in the game work where the player step takes the
// controls, and nowhere the rules ignore them (a stun, a climb, the game
// over, after the goal).
TEST_F(GameLoop, VolumeButtonsWorkWhereThePlayerTakesTheControls) {
    struct Case {
        const char* name;
        int stunTimer, climbing, gameOver, goalReached, change;
    } cases[] = {
        {"playing", 0, 0, 0, 0, 5},   {"stunned", 10, 0, 0, 0, 0}, {"climbing", 0, 1, 0, 0, 0},
        {"game over", 0, 0, 1, 0, 0}, {"goal", 0, 0, 0, 1, 0},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        Lay({"........."}, 10, 96, 240);
        playState.stunTimer = c.stunTimer;
        playState.climbing = c.climbing;
        playState.speedY = c.climbing ? -6 : 0;
        playState.gameOver = c.gameOver;
        playState.gameOverFrames = 0;
        playState.goalReached = c.goalReached;
        playState.goalFrames = 0;
        settings.generalVolume = 50;
        memset(input.wasDown, 0, sizeof input.wasDown);
        held = {InputVolUp};
        EXPECT_EQ(PlayGameFrame(game), 1);
        held.clear();
        EXPECT_EQ(settings.generalVolume, 50 + c.change);
    }
}

// A game's start is decided by the draws and its GameCarry alone: started
// from the same carry after two very different games, the field and the play
// state are the same, and the carry is what the new game holds.
TEST_F(GameLoop, AGameStartsFromItsCarryAndNothingElseOfTheLastGame) {
    GameCarry carry = TakeGameCarry(game);
    carry.speedX = -4;
    carry.climbPush = 17;
    carry.digLatch = 1;
    carry.walkFrames = 9;
    carry.airRefill = 44;
    carry.stageMessageFrames = 120;
    carry.airLossNotice = 1;
    carry.airLossNoticeFrames = 30;
    carry.hudBlinkCounter = 5;
    carry.removed[0] = 0x80000001u;
    carry.removed[CarriedCellWords - 1] = 1u;
    uint32_t hashes[2];
    PlayState starts[2];
    for (int before = 0; before < 2; ++before) {
        // Whatever the last game left, on every field.
        memset(&playState, before ? 0x5a : 0, sizeof playState);
        for (auto& column : field.cells)
            for (Cell& cell : column) {
                cell.removedByPlayer = static_cast<int16_t>(before);
                cell.kind = static_cast<int8_t>(before ? KindHard : KindEmpty);
                cell.state = static_cast<int8_t>(before ? StateVanishing : StateStill);
                cell.vanishTimer = static_cast<int16_t>(before ? 7 : 0);
                cell.shakeTimer = static_cast<int16_t>(before ? 30 : 0);
                cell.offsetY = static_cast<int16_t>(before ? 12 : 0);
                cell.hitCount = static_cast<int8_t>(before ? 3 : 0);
            }
        SeedRandom(11);
        StartGame(game, carry);
        const GameCarry now = TakeGameCarry(game);
        EXPECT_EQ(memcmp(&now, &carry, sizeof now), 0);
        hashes[before] = GameStateHash(game);
        starts[before] = playState;
        // The message's old text is not shown, and so not part of the game.
        memset(starts[before].stageMessage, 0, sizeof starts[before].stageMessage);
    }
    EXPECT_EQ(hashes[0], hashes[1]);
    EXPECT_EQ(memcmp(&starts[0], &starts[1], sizeof starts[0]), 0);
}

TEST_F(GameLoop, AGameOfItsOwnPlaysAsTheProgramsAndLeavesTheProgramsAlone) {
    // The same seed and input records, on the program's game and on another.
    auto play = [](Game& g, std::vector<uint32_t>& hashes) {
        SeedRandom(21);
        StartGame(g, GameCarry{});
        for (int n = 0; n < 900; ++n) {
            FrameInput frame{};
            frame.devicesRead = 1;
            frame.controls[InputDown] = 1;
            frame.controls[InputB] = n % 2;
            frame.controls[n / 60 % 2 ? InputLeft : InputRight] = n % 9 == 0;
            if (!StepGameFrame(g, frame)) break;
            hashes.push_back(GameStateHash(g));
        }
    };
    std::vector<uint32_t> programs, own;
    play(game, programs);
    EXPECT_GT(Depth(game), 20);
    static Game left, other;
    left = game;
    play(other, own);
    EXPECT_GT(programs.size(), 300u);
    EXPECT_EQ(own, programs);
    EXPECT_EQ(memcmp(&game, &left, sizeof game), 0);
}

namespace {

// Tables every result of the games below would enter, at their first row.
void ReachableTables() {
    for (RankingTable* table : {&scoreRanking, &timeRanking})
        for (int row = 0; row < RankingTableRows; ++row) {
            strcpy(table->names[row], "AAA");
            table->scores[row] = -1;
            table->depths[row] = 0;
            table->times[row] = NoGoalTime;
        }
}

bool SameTables(const RankingTable& a, const RankingTable& b) {
    return memcmp(&a, &b, sizeof a) == 0;
}

}  // namespace

TEST_F(GameLoop, EveryKindOfGameShowsItsResultAndOnlyARankedOneReachesTheRankings) {
    struct Case {
        int kind;
        bool ranked;
    };
    for (const Case c : {Case{PlayRanked, true}, Case{PlayPractice, false}, Case{PlayAssisted, false}}) {
        SCOPED_TRACE(c.kind);
        ReachableTables();
        ResetStatistics(statistics);
        const RankingTable scoreBefore = scoreRanking, timeBefore = timeRanking;
        TempDir dir;
        const std::filesystem::path before = std::filesystem::current_path();
        std::filesystem::create_directories(dir.File("data"));
        std::filesystem::current_path(dir.path);
        PauseThenQuit::phase = 0;
        QuitThenConfirm::phase = 0;
        QuitThenConfirm::reads = 0;
        FakePacerClock::onRead = QuitThenConfirm::OnRead;
        gamePlayKind = c.kind;
        gameAssistStep = c.kind == PlayAssisted ? 2 : 0;
        gameStartStage = c.kind == PlayPractice ? 2 : 0;
        srand(3);
        StartChosenGame();
        // An assisted game plays with its own air settings, a practice game from its stage.
        EXPECT_EQ(settings.airDecreaseWait, c.kind == PlayAssisted ? 100 : 50);
        EXPECT_EQ(playState.stage, c.kind == PlayPractice ? 2 : 0);
        testing::internal::CaptureStdout();
        RunGame();
        testing::internal::GetCapturedStdout();
        std::filesystem::current_path(before);
        EXPECT_EQ(QuitThenConfirm::phase, 2);
        // The player's own settings are back, and were never written.
        EXPECT_EQ(settings.airDecreaseWait, 50);
        EXPECT_EQ(settings.airDownSpeed, 3);
        EXPECT_FALSE(std::filesystem::exists(dir.File("data/delvo.ini")));
        // The statistics count the game under its own kind, on the disk too.
        Statistics written;
        ResetStatistics(written);
        EXPECT_EQ(LoadStatistics(written, dir.File("data/delvo.sta").c_str()), 0);
        for (int kind = 0; kind < PlayKindCount; ++kind) {
            EXPECT_EQ(statistics.totals[kind].games, kind == c.kind ? 1 : 0);
            EXPECT_EQ(written.totals[kind].games, kind == c.kind ? 1 : 0);
        }
        EXPECT_EQ(written.totals[c.kind].bestScore, playState.score);
        EXPECT_EQ(written.totals[c.kind].blocks, playState.blocksDug);
        // Only the ranked game entered the tables and wrote them.
        EXPECT_EQ(SameTables(scoreRanking, scoreBefore), !c.ranked);
        EXPECT_EQ(SameTables(timeRanking, timeBefore), !c.ranked);
        EXPECT_EQ(std::filesystem::exists(dir.File("data/delvo.scr")), c.ranked);
    }
}
