// The title screen: the menu's movement and its repeat delay, the wobble of
// the chosen line, and whole runs of RunTitleScreen with scripted controls
// and the fake pacer clock, to a game (2), out of the program (0) and through
// the ranking screen.

#include "screens/title_screen.h"

#include "game/game_loop.h"
#include "input/events.h"
#include "input/input.h"
#include "ranking/statistics.h"
#include "render/backdrop.h"
#include "render/how_to_play.h"
#include "screens/game_screen.h"
#include "screens/how_to_play_screen.h"
#include "screens/name_entry.h"
#include "screens/practice_screen.h"
#include "sound/effects.h"

#include "render_fixture.h"
#include "sound_spy.h"
#include "temp_dir.h"

#include <algorithm>
#include <cstring>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <map>
#include <set>
#include <vector>

namespace {

// The wobble as a list of the offsets it steps through.
std::vector<int> WobbleTable() {
    std::vector<int> table;
    for (int i = 0; i <= 10; ++i) table.push_back(-i);
    for (int i = -9; i <= 10; ++i) table.push_back(i);
    for (int i = 9; i >= 1; --i) table.push_back(i);
    return table;
}

class TitleMenuMoves : public testing::Test {
protected:
    SoundSpy spy;
    TitleMenu menu{0, 0, 0};

    // One frame of the menu with these directions held.
    void Frame(bool up, bool down) {
        CInput in{};
        in.up = up;
        in.down = down;
        MoveTitleMenu(menu, in);
    }
};

// Scripted controls for whole runs: the keys held in each frame of input
// reading, and what the screen showed before each reading.
struct TitleScript {
    static inline std::map<int, std::set<int>> keys;  // frame -> keys held; missing frames hold none
    static inline std::map<int, SDLKey> pressed;      // frame -> a key press event for the next frame
    static inline int frame = 0;
    static inline std::vector<std::vector<int>> choiceX;  // x of each choice, per frame drawn
    static inline int giveUpAt = 400;

    static inline std::vector<std::string> screens;  // the screen shown, per reading

    // x of a choice's picture in a surface, -1 when it is not on its line.
    static int ChoiceX(SDL_Surface* s, int choice) {
        const int y = TitleFirstChoiceY + TitleChoiceSpacing * choice + 5;
        const Rgb c = SlotColour(SetChara, FirstChoiceSlot + choice);
        for (int x = TitleChoiceX - 30; x <= TitleChoiceX + 40; ++x)
            if (PixelAt(s, x, y) == c) return x;
        return -1;
    }

    static inline std::string (*screenShown)() = nullptr;  // names the screen screen_back shows

    static void Devices(const CInput*, InputDevices* devices) {
        // The first reading comes after the first picture; each later one
        // after the frame before it was drawn.
        SDL_Surface* shown = frame == 0 ? screen_saved : screen_back;
        std::vector<int> xs;
        for (int choice = 0; choice < ChoiceCount; ++choice) xs.push_back(ChoiceX(shown, choice));
        choiceX.push_back(xs);
        screens.push_back(frame == 0 ? "" : screenShown());
        memset(devices, 0, sizeof *devices);
        auto it = keys.find(frame);
        if (it != keys.end())
            for (int key : it->second) devices->keys[key] = 1;
        auto press = pressed.find(frame);
        if (press != pressed.end()) {
            SDL_Event event;
            memset(&event, 0, sizeof event);
            event.type = event.key.type = SDL_KEYDOWN;
            event.key.state = SDL_PRESSED;
            event.key.keysym.sym = press->second;
            SDL_PushEvent(&event);
        }
        // A run that went wrong ends through the close request, not by hanging.
        if (++frame >= giveUpAt) quitRequested = 1;
    }

    static void Hold(int key, int from, int to) {
        for (int f = from; f <= to; ++f) keys[f].insert(key);
    }
};

class TitleRun : public DrawTest {
protected:
    SoundSpy spy;
    CInput input{};
    std::string out;

    void SetUp() override {
        DrawTest::SetUp();
        FakePacerClock::Install();
        ResetFramePacer();
        for (int i = InputB; i < InputCount; ++i) input.oneShot[i] = 1;
        inputState = &input;
        inputReadDevices = TitleScript::Devices;
        TitleScript::keys.clear();
        TitleScript::pressed.clear();
        TitleScript::choiceX.clear();
        TitleScript::screens.clear();
        TitleScript::frame = 0;
        TitleScript::giveUpAt = 400;
        TitleScript::screenShown = ScreenShown;
        titleBackdrop = TitleBackdrop{0, 0, charaBitmaps->surfaces[TitleTileSlot]};
        quitRequested = 0;
    }

    // Which screen the last frame drew, by what only it draws where.
    static std::string ScreenShown() {
        if (SlotAt(SetChara, 0, 0) == TitlePictureSlot) return "title";
        if (SlotAt(SetChara, 0, 0) == ScorePageSlot) return "rankings";
        if (TextAt(40, 24, 8) == "OPTIONS ") return "options";
        if (TextAt(40, 24, 8) == "PRACTICE") return "practice";
        if (TextAt(16, 16, 7) == "DIGGING") return "how to play";
        return "?";
    }

    // Every choice at its home place.
    static std::vector<int> Home() { return std::vector<int>(ChoiceCount, TitleChoiceX); }

    // Down pressed once for each line from the first to the given choice,
    // as far apart as the menu's delay lets them count, from frame 2; the
    // frame after the last of them.
    static int DownTo(int choice) {
        for (int k = 0; k < choice; ++k) TitleScript::Hold(SDLK_DOWN, 2 + 16 * k, 2 + 16 * k);
        return 2 + 16 * choice;
    }

    int Run() {
        testing::internal::CaptureStdout();
        int result = RunTitleScreen();
        fflush(stdout);
        out = testing::internal::GetCapturedStdout();
        return result;
    }

    // Every frame drawn shows the chosen line wobbling at the frame's own
    // index and the others at home; choiceAfter[n] is the choice frame n drew.
    void ExpectWobble(const std::vector<int>& choiceAfter) {
        const std::vector<int> wobble = WobbleTable();
        const auto& seen = TitleScript::choiceX;
        ASSERT_EQ(seen[0], Home()) << "first picture";
        for (size_t n = 0; n + 1 < seen.size() && n < choiceAfter.size(); ++n) {
            std::vector<int> expected = Home();
            expected[choiceAfter[n]] = TitleChoiceX + wobble[n % 40];
            ASSERT_EQ(seen[n + 1], expected) << "frame " << n;
        }
    }
};

}  // namespace

TEST(TitleWobble, TriangleOfAmplitudeTen) {
    const std::vector<int> table = WobbleTable();
    ASSERT_EQ(table.size(), 40u);
    for (int i = 0; i < 40; ++i) EXPECT_EQ(TitleWobble(i), table[i]) << i;
    EXPECT_EQ(TitleWobble(10), -10);
    EXPECT_EQ(TitleWobble(20), 0);
    EXPECT_EQ(TitleWobble(30), 10);
    EXPECT_EQ(TitleWobble(39), 1);
}

TEST_F(TitleMenuMoves, HeldDirectionMovesOnceEveryFifteenFrames) {
    std::vector<int> choices;
    for (int frame = 0; frame < 76; ++frame) {
        Frame(false, true);
        choices.push_back(menu.menuChoice);
    }
    EXPECT_EQ(choices[0], 1);
    EXPECT_EQ(choices[14], 1);
    EXPECT_EQ(choices[15], 2);
    EXPECT_EQ(choices[60], TitleChoiceLeave);
    EXPECT_EQ(choices[75], TitleChoiceLeave);
    EXPECT_EQ(spy.Plays(menuSound), 5);  // down on the last choice is silent
    EXPECT_EQ(menu.repeatDelay, 14);     // but blocks again
    // The delay runs out with nothing held too.
    for (int frame = 0; frame < 14; ++frame) Frame(false, false);
    EXPECT_EQ(menu.repeatDelay, 0);
    Frame(true, false);
    EXPECT_EQ(menu.menuChoice, TitleChoiceHowToPlay);
    EXPECT_EQ(spy.Plays(menuSound), 6);
}

TEST_F(TitleMenuMoves, BlockedMoveAtEitherEndStillSetsTheDelay) {
    struct {
        int start;
        bool up;
    } cases[] = {{TitleChoiceStart, true}, {TitleChoiceLeave, false}};
    for (auto c : cases) {
        SCOPED_TRACE(c.start);
        spy.Clear();
        menu = TitleMenu{c.start, 0, 7};
        Frame(c.up, !c.up);
        EXPECT_EQ(menu.menuChoice, c.start);
        EXPECT_EQ(menu.repeatDelay, 14);
        EXPECT_EQ(spy.Total(), 0);
        // The other way is ignored for the next 14 frames as well.
        for (int frame = 0; frame < 14; ++frame) {
            Frame(!c.up, c.up);
            ASSERT_EQ(menu.menuChoice, c.start) << frame;
        }
        Frame(!c.up, c.up);
        EXPECT_EQ(menu.menuChoice, c.up ? c.start + 1 : c.start - 1);
        EXPECT_EQ(spy.Plays(menuSound), 1);
        EXPECT_EQ(menu.wobbleIndex, 7);  // the menu's movement leaves the wobble alone
    }
}

TEST_F(TitleMenuMoves, UpWinsWhenBothAreHeld) {
    menu = TitleMenu{1, 0, 0};
    Frame(true, true);
    EXPECT_EQ(menu.menuChoice, 0);
    EXPECT_EQ(menu.repeatDelay, 14);
}

TEST_F(TitleRun, StartingAGameReturnsTwo) {
    TitleScript::Hold(SDLK_SPACE, 10, 12);
    EXPECT_EQ(Run(), TitleStartGame);
    EXPECT_EQ(TitleScript::frame, 11);  // the press ends the screen at once
    EXPECT_EQ(Lines(out)[0], "starting title loop");
    EXPECT_EQ(spy.Plays(menuSound), 1);
    EXPECT_EQ(spy.Total(), 1);
    ExpectWobble(std::vector<int>(10, 0));
    // The background moved one pixel up and left in each of the 11 frames.
    EXPECT_EQ(titleBackdrop.offsetX, -11);
    EXPECT_EQ(titleBackdrop.offsetY, -11);
}

TEST_F(TitleRun, LeavingReturnsZeroAndTheWobbleCarriesOverToTheNewChoice) {
    TitleScript::Hold(SDLK_DOWN, 3, 85);  // moves at 3, 18, 33, 48 and 63, blocked at 78
    TitleScript::keys[90].insert(SDLK_RETURN);
    EXPECT_EQ(Run(), TitleLeave);
    EXPECT_EQ(TitleScript::frame, 91);
    std::vector<int> choiceAfter;
    for (int n = 0; n < 90; ++n) choiceAfter.push_back(n < 3 ? 0 : n < 63 ? 1 + (n - 3) / 15 : 5);
    ExpectWobble(choiceAfter);
    EXPECT_EQ(spy.Plays(menuSound), 6);  // five moves and the confirmation
}

TEST_F(TitleRun, AfterTheRankingsTheMenuUsesTheControlsReadBefore) {
    TitleScript::keys[2].insert(SDLK_DOWN);    // to practice,
    TitleScript::keys[18].insert(SDLK_DOWN);   // to the rankings
    TitleScript::keys[20].insert(SDLK_SPACE);  // opens them; frame 21 is the ranking screen's
    // Leaving the rankings with down held: the title's frame that opened
    // them goes on with its own reading, in which down was not held.
    TitleScript::Hold(SDLK_DOWN, 22, 22);
    TitleScript::Hold(SDLK_SPACE, 22, 30);     // held on: no second action
    TitleScript::keys[32].insert(SDLK_SPACE);  // a new press starts a game
    EXPECT_EQ(Run(), TitleStartGame);
    EXPECT_EQ(TitleScript::frame, 33);
    // Frames 0..19 of the title, the rankings' frames 21 and 22, then the title again.
    auto& seen = TitleScript::choiceX;
    ASSERT_EQ(seen.size(), 33u);
    const std::vector<int> wobble = WobbleTable();
    for (int reading = 23; reading < 33; ++reading) {
        // The title frame drawn before this reading; the wobble went on counting.
        const int n = reading - 3;
        std::vector<int> expected = Home();
        expected[0] += wobble[n % 40];
        EXPECT_EQ(seen[reading], expected) << "reading " << reading;
    }
    EXPECT_EQ(spy.Plays(menuSound), 4);  // two moves, the rankings and the start
}

TEST_F(TitleRun, EscapeGoesToExitAndASecondEscapeLeaves) {
    // A desktop keyboard's Escape: the first press puts the choice on EXIT
    // with the menu sound, the second leaves as confirming EXIT does. A key
    // pressed during reading n is polled in the frame after.
    TitleScript::pressed[5] = SDLK_ESCAPE;
    TitleScript::pressed[20] = SDLK_ESCAPE;
    TitleScript::giveUpAt = 60;
    EXPECT_EQ(Run(), TitleLeave);
    TitleScript::giveUpAt = 400;
    if (!DesktopBuild) {
        // No keyboard on the handheld: nothing moves until the run gives up.
        EXPECT_EQ(TitleScript::frame, 60);
        EXPECT_EQ(spy.Plays(menuSound), 0);
        return;
    }
    EXPECT_EQ(TitleScript::frame, 22);
    std::vector<int> choiceAfter;
    for (int n = 0; n < 21; ++n) choiceAfter.push_back(n < 6 ? 0 : TitleChoiceLeave);
    ExpectWobble(choiceAfter);
    EXPECT_EQ(spy.Plays(menuSound), 2);
}

TEST_F(TitleRun, AnEscapeThatLeftTheRankingsStaysThere) {
    if (!DesktopBuild) GTEST_SKIP() << "no Escape on the handheld";
    TitleScript::keys[2].insert(SDLK_DOWN);     // to practice,
    TitleScript::keys[18].insert(SDLK_DOWN);    // to the rankings
    TitleScript::keys[20].insert(SDLK_SPACE);   // opens them; reading 21 is theirs
    TitleScript::pressed[21] = SDLK_ESCAPE;     // polled by the rankings' second frame,
    TitleScript::keys[22].insert(SDLK_ESCAPE);  // which it leaves
    TitleScript::keys[30].insert(SDLK_SPACE);   // on the first choice still: a game
    EXPECT_EQ(Run(), TitleStartGame);
    EXPECT_EQ(TitleScript::frame, 31);
}

TEST_F(TitleRun, WithoutAnInputStateTheScreenStillRuns) {
    // Start-up carries on when no input state could be made; the title then
    // waits for a choice that never comes, and the window's close ends it.
    inputState = nullptr;
    FakePacerClock::onRead = [] {
        if (FakePacerClock::idles >= 60) quitRequested = 1;
    };
    EXPECT_EQ(Run(), TitleLeave);
    EXPECT_EQ(TitleScript::frame, 0);  // nothing was read
    EXPECT_EQ(spy.Total(), 0);
}

// Laid row by row, the background is what blitting its tile tile by tile
// gives, for tiles of odd and even sizes at every offset within them.
TEST_F(TitleRun, BackgroundLaidRowByRowIsTheTilesBlitted) {
    SDL_Surface* byTiles = CreateWorkSurface(ScreenWidth, ScreenHeight);
    const int sizes[][2] = {{32, 32}, {1, 1}, {7, 5}, {31, 33}, {64, 64}, {65, 20}, {20, 65}};
    for (const auto& size : sizes) {
        // In the display's format, as the game's own tile is.
        SDL_Surface* pattern = MakePatternSurface(size[0], size[1]);
        SDL_Surface* tile = CreateWorkSurface(size[0], size[1]);
        BlitAt(pattern, tile, 0, 0);
        SDL_FreeSurface(pattern);
        for (int offset = 0; offset < std::max(size[0], size[1]); offset += 3) {
            titleBackdrop = TitleBackdrop{-(offset % size[0]), -((offset * 7) % size[1]), tile};
            Fill(screen_back, Ground);
            DrawTitleBackground();
            BlitAt(screen_back, byTiles, 0, 0);
            Fill(screen_back, Ground);
            DrawTitleBackgroundTileByTile();
            for (int y = 0; y < ScreenHeight; ++y)
                ASSERT_EQ(memcmp(static_cast<Uint8*>(screen_back->pixels) + y * screen_back->pitch,
                                 static_cast<Uint8*>(byTiles->pixels) + y * byTiles->pitch, ScreenWidth * 2),
                          0)
                    << size[0] << "x" << size[1] << " at " << titleBackdrop.offsetX << ","
                    << titleBackdrop.offsetY << " row " << y;
        }
        SDL_FreeSurface(tile);
    }
    titleBackdrop.tile = nullptr;
    SDL_FreeSurface(byTiles);
}

TEST_F(TitleRun, BackgroundScrollsDiagonallyAndWraps) {
    SDL_Surface* tile = MakePatternSurface(32, 32);
    titleBackdrop = TitleBackdrop{0, 0, tile};
    for (int steps : {1, 5, 31, 32, 33, 70}) {
        SCOPED_TRACE(steps);
        titleBackdrop.offsetX = titleBackdrop.offsetY = 0;
        for (int i = 0; i < steps; ++i) ScrollTitleBackground();
        EXPECT_EQ(titleBackdrop.offsetX, -(steps % 32));
        EXPECT_EQ(titleBackdrop.offsetY, -(steps % 32));
        Fill(screen_back, Ground);
        DrawTitleBackground();
        // Every pixel of the screen shows the tile, moved up and left by the steps.
        for (int y = 0; y < ScreenHeight; y += 7)
            for (int x = 0; x < ScreenWidth; x += 5)
                ASSERT_EQ(At(x, y), PatternColour((x + steps) % 32, (y + steps) % 32)) << x << "," << y;
        EXPECT_EQ(At(319, 239), PatternColour((319 + steps) % 32, (239 + steps) % 32));
    }
    SDL_FreeSurface(tile);
    titleBackdrop.tile = nullptr;
}

TEST_F(TitleRun, ANewPlayerSeesHowToPlayOnceBeforeTheFirstGame) {
    TempDir folder;
    const std::filesystem::path before = std::filesystem::current_path();
    std::filesystem::create_directories(folder.File("data"));
    std::filesystem::current_path(folder.path);
    statistics.howToPlaySeen = 0;
    // START at 10 opens the pages; right turns them; at 60 the last right leaves.
    TitleScript::Hold(SDLK_SPACE, 10, 11);
    for (int frame : {20, 30, 40, 50, 60}) TitleScript::Hold(SDLK_RIGHT, frame, frame + 1);
    const int result = Run();
    std::filesystem::current_path(before);
    EXPECT_EQ(result, TitleStartGame);
    EXPECT_EQ(statistics.howToPlaySeen, 1);
    Statistics written;
    ResetStatistics(written);
    EXPECT_EQ(LoadStatistics(written, folder.File("data/delvo.sta").c_str()), 0);
    EXPECT_EQ(written.howToPlaySeen, 1);
    // The start, four turns and the leaving.
    EXPECT_EQ(spy.Plays(menuSound), 6);
    // Once seen, START starts at once.
    TitleScript::keys.clear();
    TitleScript::frame = 0;
    TitleScript::Hold(SDLK_SPACE, 5, 6);
    EXPECT_EQ(Run(), TitleStartGame);
    EXPECT_EQ(TitleScript::frame, 6);
}

TEST(HowToPlay, PagesTurnAndAnyConfirmLeaves) {
    struct Case {
        int page;
        int left, right, confirm;
        int next;
    };
    const Case cases[] = {
        {0, 0, 0, 0, 0},  {0, 0, 1, 0, 1},  {0, 1, 0, 0, 0}, {3, 1, 0, 0, 2},
        {4, 0, 1, 0, -1}, {2, 0, 0, 1, -1}, {2, 1, 1, 0, 1},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.page);
        CInput in{};
        in.left = c.left;
        in.right = c.right;
        in.buttonB = c.confirm;
        EXPECT_EQ(TurnHowToPlayPage(c.page, in), c.next);
    }
    // Every page has its heading and text, each line inside the screen.
    for (int page = 0; page < HowToPlayPages; ++page)
        for (int line = 0; line < HowToPlayLines; ++line) {
            EXPECT_LE(16 + 8 * static_cast<int>(strlen(HowToPlayLine(page, line))), 320);
            if (line < 2) {
                EXPECT_STRNE(HowToPlayLine(page, line), "");
            }
        }
}

TEST_F(TitleRun, OptionsOpenFromTheMenuAndWriteWhatChanged) {
    TempDir folder;
    const std::filesystem::path before = std::filesystem::current_path();
    std::filesystem::create_directories(folder.File("data"));
    const std::string ini = folder.Write("data/delvo.ini", "# mine\nGENERAL_VOLUME 75\n");
    std::filesystem::current_path(folder.path);
    settings.generalVolume = 75;
    const int at = DownTo(TitleChoiceOptions);
    TitleScript::Hold(SDLK_SPACE, at + 10, at + 11);
    TitleScript::Hold(SDLK_RIGHT, at + 30, at + 31);  // the volume up a step
    TitleScript::Hold(SDLK_UP, at + 50, at + 51);     // round to BACK
    TitleScript::Hold(SDLK_SPACE, at + 70, at + 71);
    // The title again, on START; EXIT is the last line.
    for (int k = 0; k < TitleChoiceLeave; ++k)
        TitleScript::Hold(SDLK_DOWN, at + 90 + 16 * k, at + 90 + 16 * k);
    TitleScript::Hold(SDLK_SPACE, at + 190, at + 191);
    const int result = Run();
    std::filesystem::current_path(before);
    EXPECT_EQ(result, TitleLeave);
    EXPECT_EQ(settings.generalVolume, 80);
    std::ifstream in(ini, std::ios::binary);
    EXPECT_EQ(std::string((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>()),
              "# mine\nGENERAL_VOLUME 80\n");
    ResetSettings();
}

// Each line of the menu, confirmed: the screen it opens (the run is then
// ended by a close request), or the game it starts, or the leaving.
TEST_F(TitleRun, EveryChoiceLeadsWhereItSays) {
    charaBitmaps->surfaces[ScorePageSlot] = SolidSurface(40, 20, SlotColour(SetChara, ScorePageSlot));
    struct Case {
        int choice;
        const char* opens;  // the screen shown after the confirm, "" for none
        int result;
        int kind;  // the game's kind when one starts
    };
    const Case cases[] = {
        {TitleChoiceStart, "", TitleStartGame, PlayRanked},
        {TitleChoicePractice, "practice", TitleLeave, -1},
        {TitleChoiceRankings, "rankings", TitleLeave, -1},
        {TitleChoiceOptions, "options", TitleLeave, -1},
        {TitleChoiceHowToPlay, "how to play", TitleLeave, -1},
        {TitleChoiceLeave, "", TitleLeave, -1},
    };
    statistics.howToPlaySeen = 1;
    for (const Case& c : cases) {
        SCOPED_TRACE(c.choice);
        TitleScript::keys.clear();
        TitleScript::screens.clear();
        TitleScript::choiceX.clear();
        TitleScript::frame = 0;
        quitRequested = 0;
        gamePlayKind = -1;
        const int confirm = DownTo(c.choice) + 2;
        TitleScript::Hold(SDLK_SPACE, confirm, confirm);
        TitleScript::giveUpAt = confirm + 4;
        EXPECT_EQ(Run(), c.result);
        const auto& shown = TitleScript::screens;
        for (int reading = 1; reading <= confirm; ++reading) ASSERT_EQ(shown[reading], "title") << reading;
        if (*c.opens) {
            ASSERT_EQ(TitleScript::frame, confirm + 4);
            EXPECT_EQ(shown[confirm + 2], c.opens);
        } else {
            EXPECT_EQ(TitleScript::frame, confirm + 1);  // the choice ends the title at once
        }
        EXPECT_EQ(gamePlayKind, c.kind);
    }
}

TEST_F(TitleRun, StartPlaysTheAssistChosenInTheOptions) {
    statistics.howToPlaySeen = 1;
    for (int mode : {2, TitleModeRanked, 3}) {
        SCOPED_TRACE(mode);
        SetTitleGameMode(mode);
        // The title says so beside START.
        TitleScript::frame = 0;
        TitleScript::giveUpAt = 5;
        quitRequested = 0;
        EXPECT_EQ(Run(), TitleLeave);
        EXPECT_EQ(TextAt(TitleChoiceX + 128, TitleFirstChoiceY + 5, 8),
                  mode ? "ASSIST " + std::to_string(mode) : std::string(8, ' '));
        TitleScript::frame = 0;
        TitleScript::giveUpAt = 400;
        quitRequested = 0;
        TitleScript::keys.clear();
        TitleScript::Hold(SDLK_SPACE, 5, 5);
        EXPECT_EQ(Run(), TitleStartGame);
        // An assisted game is never a ranked one: the game screen ranks
        // PlayRanked games alone.
        EXPECT_EQ(gamePlayKind, mode == TitleModeRanked ? PlayRanked : PlayAssisted);
        EXPECT_EQ(gameAssistStep, mode);
        EXPECT_EQ(gameStartStage, 0);
    }
    SetTitleGameMode(TitleModeRanked);
}

TEST_F(TitleRun, PracticeOffersTheStagesReachedAndStartsFromTheOneChosen) {
    statistics.howToPlaySeen = 1;
    statistics.totals[PlayRanked].deepest = 287;  // two checkpoints passed
    const int open = DownTo(TitleChoicePractice) + 2;
    TitleScript::Hold(SDLK_SPACE, open, open);
    // On the deepest first; down goes to BACK, then round to 100 m.
    TitleScript::Hold(SDLK_DOWN, open + 10, open + 10);
    TitleScript::Hold(SDLK_DOWN, open + 30, open + 30);
    TitleScript::Hold(SDLK_SPACE, open + 50, open + 50);
    EXPECT_EQ(Run(), TitleStartGame);
    EXPECT_EQ(TitleScript::screens[open + 5], "practice");
    EXPECT_EQ(gamePlayKind, PlayPractice);
    EXPECT_EQ(gameStartStage, 1);
    EXPECT_EQ(gameAssistStep, 0);
    ChooseTitleMode(TitleModeRanked);
}

TEST(PracticeChoice, OnlyTheStagesReachedAreOffered) {
    struct Case {
        int reached;
        std::vector<std::string> rows;
    };
    const Case cases[] = {
        {0, {"BACK"}},
        {-1, {"BACK"}},
        {2, {"FROM 100m", "FROM 200m", "BACK"}},
        {9,
         {"FROM 100m", "FROM 200m", "FROM 300m", "FROM 400m", "FROM 500m", "FROM 600m", "FROM 700m",
          "FROM 800m", "FROM 900m", "BACK"}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.reached);
        ASSERT_EQ(PracticeRowCount(c.reached), static_cast<int>(c.rows.size()));
        for (int row = 0; row < PracticeRowCount(c.reached); ++row) {
            char text[32];
            FormatPracticeRow(row, c.reached, text, sizeof text);
            EXPECT_EQ(text, c.rows[row]);
            EXPECT_EQ(PracticeRowStage(row, c.reached), row + 1 < PracticeRowCount(c.reached) ? row + 1 : 0);
        }
        // Rows outside the list start nothing.
        EXPECT_EQ(PracticeRowStage(-1, c.reached), 0);
        EXPECT_EQ(PracticeRowStage(PracticeRowCount(c.reached), c.reached), 0);
    }
}
