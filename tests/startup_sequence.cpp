// StartUp, LoadAssets and ShutDown in a folder laid out like the run folder:
// the order of the start-up lines, what each object holds, the background
// strip, and a run with the data folder missing.

#include "shell/startup.h"

#include "assets/bitmaps.h"
#include "assets/font.h"
#include "assets/slots.h"
#include "frame/pacing.h"
#include "input/input.h"
#include "platform/display.h"
#include "settings/settings.h"

#include <cstring>
#include <fstream>
#include <iterator>

#include "platform_test_helpers.h"

namespace {

// Runs the real start-up and shut-down inside a temporary folder and keeps what they printed, so a
// test can compare whole lines in order.
class StartUpTest : public testing::Test {
protected:
    TempDir dir;
    std::string out, err;

    void SetUp() override {
        ResetSettings();
        // No joystick is ever asked for, so the output does not depend on the machine.
        settings.joyEnabled = 0;
        // Nor a sound device.
        strcpy(settings.soundDriver, "nosound");
    }
    // Writes the smallest data set that loads without an error. Both arguments are put straight in
    // front of file names, so they must end in a slash. The three background lists stay in
    // data/bmp whatever bitmaps says, while player.txt moves along with its pictures.
    void LayOutData(const std::string& bitmaps, const std::string& player) {
        SaveFontBmp(dir.File("data/bmp/engrave8.bmp"), 24, 256);
        SavePatternBmp(dir.File("data/bmp/pause.bmp"), 6, 4, true);
        dir.Write("data/bmp/blockbg.txt", "# blocks\n0 block.bmp\n");
        // The nokey entries must load without a colour key, which the flag check on the strip
        // relies on.
        dir.Write("data/bmp/charabg.txt", std::to_string(ShaftStripSlot) + " strip.bmp nokey\n" +
                                              std::to_string(TitleTileSlot) + " tile.bmp nokey\n");
        // A list with only a comment line still has to give a set, one whose slots are all empty,
        // and no error.
        dir.Write("data/bmp/otherbg.txt", "# nothing is drawn from this set\n");
        SavePatternBmp(dir.File(bitmaps + "block.bmp"), 96, 96, true);
        SavePatternBmp(dir.File(bitmaps + "strip.bmp"), 216, 24, false);
        SavePatternBmp(dir.File(bitmaps + "tile.bmp"), 32, 32, false);
        dir.Write(player + "player.txt", std::to_string(PoseDownSlot) + " stand.bmp\n");
        SavePatternBmp(dir.File(player + "stand.bmp"), 36, 36, true);
    }
    // The program opens its files by relative paths such as ./data/bmp, so the folder change has
    // to cover both StartUp and LoadAssets. Each call replaces the text kept in out and err.
    void StartAndLoad() {
        InFolder in(dir.path);
        testing::internal::CaptureStdout();
        testing::internal::CaptureStderr();
        StartUp();
        LoadAssets();
        fflush(stdout);
        out = testing::internal::GetCapturedStdout();
        err = testing::internal::GetCapturedStderr();
    }
    // Ends a run and proves that no global still points at a freed object, so a test may start the
    // program again in the same process.
    void ShutDownAndCheckEverythingIsGone() {
        ShutDown();
        EXPECT_EQ(screen_front, nullptr);
        EXPECT_EQ(screen_back, nullptr);
        EXPECT_EQ(screen_saved, nullptr);
        EXPECT_EQ(screen_black, nullptr);
        EXPECT_EQ(fieldBackground, nullptr);
        // The list is built after ShutDown has run, so it copies the pointers as they are now.
        for (CBmps* set : {blockBitmaps, charaBitmaps, otherBitmaps, playerBitmaps, pauseBitmaps})
            EXPECT_EQ(set, nullptr);
        EXPECT_EQ(font, nullptr);
        EXPECT_EQ(inputState, nullptr);
        // A zero mask means that no SDL subsystem is still running.
        EXPECT_EQ(SDL_WasInit(SDL_INIT_EVERYTHING), 0u);
    }
};

TEST_F(StartUpTest, MakesEverythingInOrderAndLoadsEveryList) {
    for (int fullscreen : {0, 1}) {
        // gtest calls SetUp just once per test, so the second pass calls it again to undo what the
        // first run changed in the settings.
        SetUp();
        settings.fullscreen = fullscreen;
        // Non-zero offsets, so that the reset to 0 checked below can be seen.
        settings.tvOffsetX = 20;
        settings.tvOffsetY = 10;
        LayOutData("data/bmp/", "player/");
        StartAndLoad();

        std::vector<std::string> lines = {
            "NO TVout, LCD mode",
            fullscreen ? "Init screen_front CScreenInitDefaultHW" : "Init screen_front CScreenInitDefault",
            "Init screen_back SDL_HWSURFACE",
            "8,8,24,256",
            "register all the drivers",
            "register MOD loader",
            "initialize the library",
        };
        EXPECT_EQ(Lines(out), lines);
        EXPECT_EQ(err, "");
        EXPECT_EQ(settings.tvOffsetX, 0);  // the LCD ignores the offsets
        EXPECT_EQ(settings.tvOffsetY, 0);

        ASSERT_NE(screen_front, nullptr);
        EXPECT_EQ(screen_front->w, 320);
        EXPECT_EQ(screen_front->h, 240);
        for (SDL_Surface* s : {screen_back, screen_saved, screen_black}) {
            ASSERT_NE(s, nullptr);
            EXPECT_EQ(s->w, 320);
            EXPECT_EQ(s->h, 240);
            EXPECT_EQ(s->format->BitsPerPixel, 16);
            // Red sits in the top five bits of the 16-bit pixel.
            EXPECT_EQ(s->format->Rmask, 0xF800u);
        }
        for (int y = 0; y < 240; y += 3)
            for (int x = 0; x < 320; x += 3) ASSERT_EQ(PixelAt(screen_black, x, y), (Rgb{0, 0, 0}));

        // Eleven copies of the strip, 24 pixels apart, cover the background.
        ASSERT_NE(fieldBackground, nullptr);
        EXPECT_EQ(fieldBackground->w, 216);
        EXPECT_EQ(fieldBackground->h, 264);
        for (int y = 0; y < 264; y++)
            for (int x = 0; x < 216; x += 5)
                ASSERT_EQ(PixelAt(fieldBackground, x, y), PatternColour(x, y % 24)) << x << "," << y;

        struct SetCase {
            CBmps* set;
            // nums is the number of slots in the set, not of pictures loaded: the list sets have
            // 256 even with one picture or none. A width of 0 marks a slot that must stay empty.
            int nums;
            int slot;
            int width;
        } sets[] = {
            {pauseBitmaps, 1, PausePictureSlot, 6},
            {blockBitmaps, 256, FirstJoinSheetSlot, 96},
            {charaBitmaps, 256, ShaftStripSlot, 216},
            {charaBitmaps, 256, TitleTileSlot, 32},
            {otherBitmaps, 256, 0, 0},
            {playerBitmaps, 256, PoseDownSlot, 36},
        };
        for (const SetCase& c : sets) {
            ASSERT_NE(c.set, nullptr);
            EXPECT_EQ(c.set->nums, c.nums);
            SDL_Surface* s = c.set->surfaces[c.slot];
            if (c.width == 0) {
                EXPECT_EQ(s, nullptr);
                continue;
            }
            ASSERT_NE(s, nullptr) << c.slot;
            EXPECT_EQ(s->w, c.width);
            // Only the hardware surface gets bitmaps in the display's format.
            EXPECT_EQ(s->format->BitsPerPixel, fullscreen ? 16 : 24) << c.slot;
        }
        EXPECT_NE(pauseBitmaps->surfaces[PausePictureSlot]->flags & SDL_SRCCOLORKEY, 0u);
        EXPECT_NE(playerBitmaps->surfaces[PoseDownSlot]->flags & SDL_SRCCOLORKEY, 0u);
        EXPECT_EQ(charaBitmaps->surfaces[ShaftStripSlot]->flags & SDL_SRCCOLORKEY, 0u);

        ASSERT_NE(font, nullptr);
        ASSERT_NE(inputState, nullptr);
        EXPECT_EQ(inputState->oneShot[InputB], 1);
        EXPECT_EQ(inputState->oneShot[InputUp], 0);

        ShutDownAndCheckEverythingIsGone();
    }
}

// Nothing is laid out, so each file is missing. Loading must report each one and carry on rather
// than stop at the first.
TEST_F(StartUpTest, MissingDataFolderIsReportedAndTheProgramStillComesUp) {
    StartAndLoad();
    // The same lines as in a full start, less the one for the font size.
    std::vector<std::string> lines = {
        "NO TVout, LCD mode",
        "Init screen_front CScreenInitDefault",
        "Init screen_back SDL_HWSURFACE",
        "register all the drivers",
        "register MOD loader",
        "initialize the library",
    };
    EXPECT_EQ(Lines(out), lines);
    // One error for each file, in loading order: font, pause picture, the three background lists,
    // then the player list.
    std::vector<std::string> errors = {
        "ERROR:NO MEMORY or cant find ./data/bmp/engrave8.bmp at CffontInit",
        "ERROR:NO MEMORY or cant find ./data/bmp/pause.bmp at CBmpsLoad()",
        "ERROR:cant open ./data/bmp/blockbg.txt",
        "ERROR:cant open ./data/bmp/charabg.txt",
        "ERROR:cant open ./data/bmp/otherbg.txt",
        "ERROR:cant open ./player/player.txt",
    };
    EXPECT_EQ(Lines(err), errors);
    EXPECT_EQ(font, nullptr);
    ASSERT_NE(screen_front, nullptr);
    // The background surface exists even though the strip that fills it could not be loaded.
    ASSERT_NE(fieldBackground, nullptr);

    // Frames still go out, with the figures that need the missing font.
    FakePacerClock::Install();
    ResetFramePacer();
    settings.showFps = 1;
    FadeIn();
    FadeOut();
    ShutDownAndCheckEverythingIsGone();
}

TEST_F(StartUpTest, BitmapAndPlayerFoldersComeFromTheSettings) {
    strcpy(settings.bitmapsDir, "./art/");
    strcpy(settings.playerDir, "./hero/");
    // The pictures go to the two named folders and the background lists stay in data/bmp, so an
    // empty err shows that only the picture paths follow bitmapsDir.
    LayOutData("art/", "hero/");
    StartAndLoad();
    EXPECT_EQ(err, "");
    EXPECT_NE(blockBitmaps->surfaces[FirstJoinSheetSlot], nullptr);
    EXPECT_NE(charaBitmaps->surfaces[ShaftStripSlot], nullptr);
    EXPECT_NE(playerBitmaps->surfaces[PoseDownSlot], nullptr);
    ShutDownAndCheckEverythingIsGone();
}

TEST_F(StartUpTest, WindowFullscreenStartsTheDesktopWindowInFullScreen) {
    // Laid out once for both passes, since only the settings and the program's own objects change
    // between them.
    LayOutData("data/bmp/", "player/");
    for (int asked : {0, 1}) {
        SCOPED_TRACE(asked);
        settings.windowFullscreen = asked;
        StartAndLoad();
        ASSERT_NE(screen_front, nullptr);
        const bool full = (screen_front->flags & SDL_FULLSCREEN) != 0;
        EXPECT_EQ(full, DesktopBuild && asked);
        // The dummy driver's 1024x768 takes the picture 3 times, in the middle
        // of a 341x256 mode; a window or the handheld shows it at 0, 0.
        EXPECT_EQ(screen_front->w, full ? 341 : 320);
        EXPECT_EQ(screen_front->h, full ? 256 : 240);
        // The spare space is halved and rounded down: (341 - 320) / 2 = 10 across and (256 - 240)
        // / 2 = 8 down.
        EXPECT_EQ(pictureOffsetX, full ? 10 : 0);
        EXPECT_EQ(pictureOffsetY, full ? 8 : 0);
        // Asked again, it stays as it is rather than switching back.
        if (asked) {
            EnterFullScreen();
            EXPECT_EQ((screen_front->flags & SDL_FULLSCREEN) != 0, full);
        }
        ShutDownAndCheckEverythingIsGone();
    }
}

TEST_F(StartUpTest, FrameRateBelowOneIsRefusedFirst) {
    settings.defaultFps = 0;
    StartAndLoad();
    std::vector<std::string> errors = Lines(err);
    ASSERT_FALSE(errors.empty());
    // The missing data files add errors of their own, so only the first line is compared; it also
    // shows that the rate is checked before loading begins.
    EXPECT_EQ(errors[0], "ERROR:DEFAULT_FPS 0 is below 1, keeping 60 at StartUp()");
    EXPECT_EQ(settings.defaultFps, 60);
    ResetFramePacer();
    // 1,000,000 / 60 microseconds with the fraction dropped.
    EXPECT_EQ(framePacer.frameMicros, 16666u);
    ShutDownAndCheckEverythingIsGone();
}

TEST_F(StartUpTest, NoDisplayStillGivesWorkSurfacesAndAQuietShutDown) {
    setenv("SDL_VIDEODRIVER", "no_such_driver", 1);
    LayOutData("data/bmp/", "player/");
    StartAndLoad();
    // Put back before the first assertion, because a failing ASSERT leaves the test at once and
    // later tests would inherit the unknown driver.
    setenv("SDL_VIDEODRIVER", "dummy", 1);
    EXPECT_EQ(screen_front, nullptr);
    // The work surfaces are plain memory and need no display, so loading can go on without
    // screen_front.
    EXPECT_NE(screen_back, nullptr);
    EXPECT_NE(fieldBackground, nullptr);
    std::vector<std::string> errors = Lines(err);
    ASSERT_FALSE(errors.empty());
    // rfind with position 0 tests for a prefix; the rest of the line is left out of the
    // comparison.
    EXPECT_EQ(errors[0].rfind("couldn't initialize SDL:", 0), 0u) << errors[0];
    FakePacerClock::Install();
    ResetFramePacer();
    // With screen_front null, presenting must do no harm, on the first frame or on one after it.
    PresentFrame();
    PresentFrame();
    ShutDownAndCheckEverythingIsGone();
}

}  // namespace

namespace {

// KeepChangedVolume gets the volume to compare with settings.generalVolume. The comment and the
// unknown key in the file show that a write replaces the volume line and keeps the rest.
TEST(KeepVolume, AChangedVolumeIsWrittenBackOnTheDesktopOnly) {
    TempDir dir;
    const std::string ini = "# mine\nGENERAL_VOLUME 75\nMY_OWN_KEY 1\n";
    dir.Write("data/delvo.ini", ini);
    InFolder in(dir.path);
    // Binary mode keeps line ends as they are, so the comparison is byte for byte. The path is
    // relative and works only while in is alive.
    auto text = [] {
        std::ifstream file("data/delvo.ini", std::ios::binary);
        return std::string((std::istreambuf_iterator<char>(file)), std::istreambuf_iterator<char>());
    };
    ResetSettings();
    settings.generalVolume = 75;
    KeepChangedVolume(75);  // unchanged: the file is not touched
    EXPECT_EQ(text(), ini);
    settings.generalVolume = 30;
    KeepChangedVolume(75);
    EXPECT_EQ(text(), DesktopBuild ? "# mine\nGENERAL_VOLUME 30\nMY_OWN_KEY 1\n" : ini);
    // The settings are global, so the volume of 30 would otherwise reach tests that run later.
    ResetSettings();
}

}  // namespace
