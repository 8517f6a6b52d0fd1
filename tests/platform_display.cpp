// The display set-up, the work surfaces and where BlitAt puts pixels.

#include "platform/display.h"

#include "input/devices.h"
#include "input/events.h"

#include "platform_test_helpers.h"

#include <cstring>
#include <string>

namespace {

TEST(WorkSurface, IsSixteenBit565) {
    SDL_Surface* s = CreateWorkSurface(216, 264);
    ASSERT_NE(s, nullptr);
    EXPECT_EQ(s->w, 216);
    EXPECT_EQ(s->h, 264);
    EXPECT_EQ(s->format->BitsPerPixel, 16);
    EXPECT_EQ(s->format->Rmask, 0xF800u);
    EXPECT_EQ(s->format->Gmask, 0x07E0u);
    EXPECT_EQ(s->format->Bmask, 0x001Fu);
    EXPECT_EQ(s->format->Amask, 0u);
    SDL_FreeSurface(s);
}

// Blits a 6x4 pattern into a 10x8 black target at (x, y) and checks every
// target pixel: the pattern where it lands, black elsewhere.
void CheckBlitAt(int x, int y) {
    SDL_Surface* source = MakePatternSurface(6, 4);
    SDL_Surface* target = CreateWorkSurface(10, 8);
    Fill(target, {0, 0, 0});
    BlitAt(source, target, x, y);
    for (int ty = 0; ty < 8; ty++)
        for (int tx = 0; tx < 10; tx++) {
            const int sx = tx - x, sy = ty - y;
            const bool inside = sx >= 0 && sx < 6 && sy >= 0 && sy < 4;
            Rgb want = inside ? PatternColour(sx, sy) : Rgb{0, 0, 0};
            ASSERT_EQ(PixelAt(target, tx, ty), want)
                << "blit at " << x << "," << y << " pixel " << tx << "," << ty;
        }
    SDL_FreeSurface(source);
    SDL_FreeSurface(target);
}

TEST(BlitAt, PlacesAndClipsTheWholeSource) {
    const int places[][2] = {{0, 0},  {3, 2},  {-2, -1}, {-5, -3},    {7, 6},
                             {-6, 0}, {10, 0}, {0, 8},   {-40000, 2}, {40000, 40000}};
    for (const auto& p : places) CheckBlitAt(p[0], p[1]);
}

TEST(BlitAt, MissingSurfacesAreIgnored) {
    SDL_Surface* s = CreateWorkSurface(4, 4);
    BlitAt(nullptr, s, 0, 0);
    BlitAt(s, nullptr, 0, 0);
    BlitAt(nullptr, nullptr, 0, 0);
    SDL_FreeSurface(s);
}

namespace {

// A work surface holding the pattern fixture.
SDL_Surface* WorkPattern(int w, int h) {
    SDL_Surface* s = CreateWorkSurface(w, h);
    for (int y = 0; y < h; y++)
        for (int x = 0; x < w; x++) PutPixel(s, x, y, PatternColour(x, y));
    return s;
}

// The first pixel where two surfaces of one size differ, or "".
std::string FirstDifference(SDL_Surface* a, SDL_Surface* b) {
    for (int y = 0; y < a->h; y++)
        for (int x = 0; x < a->w; x++)
            if (!(PixelAt(a, x, y) == PixelAt(b, x, y)))
                return "pixel " + std::to_string(x) + "," + std::to_string(y);
    return "";
}

}  // namespace

// The saved frame is copied without a blit; it must be the picture a blit
// gives, and whatever a plain copy cannot do (another size or format, a
// colour key, a clip) is left to the blit.
TEST(CopyWholeSurface, GivesThePictureABlitGives) {
    struct Case {
        const char* what;
        int sourceW, sourceH, targetW, targetH;
        bool sourceIn24Bits, keyed, clipped;
    } cases[] = {
        {"same size and format", 7, 5, 7, 5, false, false, false},
        {"the whole screen", 320, 240, 320, 240, false, false, false},
        {"a smaller target", 7, 5, 4, 3, false, false, false},
        {"a larger target", 4, 3, 7, 5, false, false, false},
        {"a 24-bit source", 7, 5, 7, 5, true, false, false},
        {"a keyed source", 7, 5, 7, 5, false, true, false},
        {"a clipped target", 7, 5, 7, 5, false, false, true},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        SDL_Surface* source =
            c.sourceIn24Bits ? MakePatternSurface(c.sourceW, c.sourceH) : WorkPattern(c.sourceW, c.sourceH);
        if (c.keyed) SDL_SetColorKey(source, SDL_SRCCOLORKEY, SDL_MapRGB(source->format, 16, 8, 64));
        SDL_Surface* copied = CreateWorkSurface(c.targetW, c.targetH);
        SDL_Surface* blitted = CreateWorkSurface(c.targetW, c.targetH);
        for (SDL_Surface* t : {copied, blitted}) {
            Fill(t, {248, 252, 0});
            if (c.clipped) {
                SDL_Rect clip = {1, 1, 3, 2};
                SDL_SetClipRect(t, &clip);
            }
        }
        CopyWholeSurface(source, copied);
        BlitAt(source, blitted, 0, 0);
        EXPECT_EQ(FirstDifference(copied, blitted), "");
        for (SDL_Surface* s : {source, copied, blitted}) SDL_FreeSurface(s);
    }
    CopyWholeSurface(nullptr, nullptr);  // nothing to copy, nothing happens
}

// Making a picture's mapping at load time draws nothing that stays.
TEST(PrepareBlit, LeavesTheTargetAsItWas) {
    for (bool clipped : {false, true}) {
        SCOPED_TRACE(clipped ? "clipped target" : "whole target");
        SDL_Surface* source = WorkPattern(5, 5);
        Fill(source, {0, 0, 248});
        SDL_Surface* target = WorkPattern(9, 6);
        SDL_Surface* before = WorkPattern(9, 6);
        if (clipped) {
            SDL_Rect clip = {2, 3, 4, 2};
            SDL_SetClipRect(target, &clip);
        }
        PrepareBlit(source, target);
        EXPECT_EQ(FirstDifference(target, before), "");
        for (SDL_Surface* s : {source, target, before}) SDL_FreeSurface(s);
    }
    PrepareBlit(nullptr, nullptr);
}

TEST(Screen, DefaultIsASixteenBitDisplayAtTheAskedSize) {
    SDL_Surface* screen = CScreenInitDefault(360, 288);
    ASSERT_NE(screen, nullptr);
    EXPECT_EQ(screen->w, 360);
    EXPECT_EQ(screen->h, 288);
    EXPECT_EQ(screen->format->BitsPerPixel, 16);
    EXPECT_EQ(SDL_ShowCursor(SDL_QUERY), 0);
    SDL_Quit();
}

TEST(Screen, HardwareVariantIsAWindowToo) {
    SDL_Surface* screen = CScreenInitDefaultHW(320, 240);
    ASSERT_NE(screen, nullptr);
    EXPECT_EQ(screen->format->BitsPerPixel, 16);
    EXPECT_EQ(screen->flags & SDL_FULLSCREEN, 0u);
    SDL_Quit();
}

TEST(Screen, SdlThatCannotStartGivesNoDisplayAndSaysWhy) {
    // Once SDL has failed to start in a process, it reports the next start
    // as done until a display has opened; so one opens first, whatever the
    // tests before left.
    ASSERT_EQ(SDL_Init(SDL_INIT_VIDEO), 0);
    ASSERT_NE(SDL_SetVideoMode(320, 240, 16, 0), nullptr);
    SDL_Quit();
    setenv("SDL_VIDEODRIVER", "no_such_driver", 1);
    testing::internal::CaptureStderr();
    SDL_Surface* screen = CScreenInitDefault(320, 240);
    std::string err = testing::internal::GetCapturedStderr();
    setenv("SDL_VIDEODRIVER", "dummy", 1);
    EXPECT_EQ(screen, nullptr);
    EXPECT_EQ(err.rfind("couldn't initialize SDL:", 0), 0u) << err;
    EXPECT_EQ(err.back(), '\n');
    EXPECT_EQ(std::count(err.begin(), err.end(), '\n'), 1);
}

// Whether anybody can see the game. Without a display SDL falls back to a
// driver that shows nothing, and the game ran unseen; such a driver counts
// only when SDL_VIDEODRIVER names it, as the tests and the tools do.
TEST(Screen, NoDisplayIsToldApartFromADriverAskedForByName) {
    // The machine's own display, if any, is put back afterwards.
    std::string kept[2];
    const char* const names[2] = {"DISPLAY", "WAYLAND_DISPLAY"};
    for (int i = 0; i < 2; ++i) {
        const char* value = getenv(names[i]);
        kept[i] = value ? value : "";
        unsetenv(names[i]);
    }
    struct Case {
        const char* driver;  // SDL_VIDEODRIVER, or none
        int missing;
    } cases[] = {
        {"dummy", 0},
        {"offscreen", 0},
        {nullptr, 1},  // SDL's own fallback
        {"x11", 1},    // no display to open: SDL does not start
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.driver ? c.driver : "none");
        if (c.driver)
            setenv("SDL_VIDEODRIVER", c.driver, 1);
        else
            unsetenv("SDL_VIDEODRIVER");
        testing::internal::CaptureStderr();
        screen_front = CScreenInitDefault(320, 240);
        testing::internal::GetCapturedStderr();
        EXPECT_EQ(DisplayMissing(), c.missing);
        SDL_Quit();
        screen_front = nullptr;
    }
    for (int i = 0; i < 2; ++i)
        if (!kept[i].empty()) setenv(names[i], kept[i].c_str(), 1);
}

TEST(WindowScaling, SettingAppliesUnlessThePlayerChoseAlready) {
    if (!DesktopBuild) GTEST_SKIP() << "the handheld has no window";
    // The dummy driver's desktop is 1024x768: 90% of it holds 320x240 twice.
    struct Case {
        const char* before;  // environment before, nullptr for unset
        int scale;
        const char* after;
    } cases[] = {
        {nullptr, 2, "2"},  {nullptr, 1, "1"}, {nullptr, 0, "2"},  // the largest that fits
        {nullptr, -2, "2"}, {nullptr, 3, "2"},                     // too large for this desktop
        {nullptr, 60, "2"}, {"2", 3, "2"},     {"", 3, ""},
    };
    for (const Case& c : cases) {
        if (c.before)
            setenv("SDL12COMPAT_WINDOW_SCALING", c.before, 1);
        else
            unsetenv("SDL12COMPAT_WINDOW_SCALING");
        PrepareWindowScaling(c.scale);
        const char* now = getenv("SDL12COMPAT_WINDOW_SCALING");
        if (c.after) {
            ASSERT_NE(now, nullptr) << c.scale;
            EXPECT_STREQ(now, c.after);
        } else {
            EXPECT_EQ(now, nullptr) << c.scale;
        }
    }
    unsetenv("SDL12COMPAT_WINDOW_SCALING");

    unsetenv("SDL12COMPAT_SCALE_METHOD");
    PrepareWindowScaling(3);
    ASSERT_NE(getenv("SDL12COMPAT_SCALE_METHOD"), nullptr);
    EXPECT_STREQ(getenv("SDL12COMPAT_SCALE_METHOD"), "nearest");
    setenv("SDL12COMPAT_SCALE_METHOD", "linear", 1);
    PrepareWindowScaling(3);
    EXPECT_STREQ(getenv("SDL12COMPAT_SCALE_METHOD"), "linear");
    unsetenv("SDL12COMPAT_SCALE_METHOD");
    unsetenv("SDL12COMPAT_WINDOW_SCALING");
    SDL_Quit();
}

TEST(WindowScaling, FitsTheDesktopWithRoomForItsPanels) {
    struct Case {
        int requested, width, height, scale;
    } cases[] = {
        {0, 1920, 1080, 4},  // 90% is 1728x972
        {0, 1280, 1024, 3},
        {0, 3840, 2160, 8},
        {0, 1024, 768, 2},
        {0, 640, 480, 1},  // 2 would be the whole screen
        {0, 300, 200, 1},  // smaller than the game: still a window
        {-5, 1920, 1080, 4},
        {3, 1920, 1080, 3},  // the player's choice, when it fits
        {5, 1920, 1080, 4},  // it does not: the largest that does
        {52, 1920, 1080, 4},
        {64, 1280, 1024, 3},
        {0, 100000, 100000, 51},  // SDL's largest window, whatever the desktop
        {0, 0, 0, 1},             // desktop unknown
        {2, 0, 0, 2},
        {51, 0, 0, 51},
        {52, 0, 0, 1},  // a window SDL would refuse
        {64, 0, 768, 1},
    };
    for (const Case& c : cases)
        EXPECT_EQ(FitWindowScale(c.requested, c.width, c.height), c.scale)
            << c.requested << " on " << c.width << "x" << c.height;
}

TEST(WindowScaling, FullScreenTakesTheLargestWholeScaleWithTheRestBlack) {
    // The mode is what that scale enlarges to the screen, the picture in its middle.
    struct Case {
        int width, height, scale, modeWidth, modeHeight;
    } cases[] = {
        {640, 480, 2, 320, 240},
        {720, 720, 2, 360, 360},
        {960, 544, 2, 480, 272},
        {1920, 1152, 4, 480, 288},
        {1920, 1080, 4, 480, 270},
        {1280, 720, 3, 426, 240},
        {1366, 768, 3, 455, 256},
        {3840, 2160, 9, 426, 240},
        {320, 240, 1, 320, 240},
        {800, 480, 2, 400, 240},
        {480, 320, 1, 480, 320},
        {639, 479, 1, 639, 479},
        {300, 200, 1, 320, 240},           // smaller than the game: all of it, cut by the screen
        {0, 0, 1, 320, 240},               // screen unknown
        {100000, 100000, 51, 1960, 1960},  // no larger than SDL's largest window
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(std::to_string(c.width) + "x" + std::to_string(c.height));
        EXPECT_EQ(FullScreenScale(c.width, c.height), c.scale);
        int w = 0, h = 0;
        FullScreenMode(c.width, c.height, &w, &h);
        EXPECT_EQ(w, c.modeWidth);
        EXPECT_EQ(h, c.modeHeight);
    }
}

TEST(WindowScaling, AScaleTooLargeForAnyWindowStillOpensOne) {
    if (!DesktopBuild) GTEST_SKIP() << "the handheld has no window";
    // 52 and up once asked SDL for a window over 16384 pixels wide, which it
    // refuses, and the game ran on without any.
    for (int scale : {52, 60, 64}) {
        unsetenv("SDL12COMPAT_WINDOW_SCALING");
        PrepareWindowScaling(scale);
        testing::internal::CaptureStderr();
        SDL_Surface* screen = CScreenInitDefault(320, 240);
        std::string err = testing::internal::GetCapturedStderr();
        EXPECT_NE(screen, nullptr) << scale << ": " << err;
        EXPECT_EQ(err, "") << scale;
        SDL_Quit();
    }
    unsetenv("SDL12COMPAT_WINDOW_SCALING");
}

TEST(WindowCaption, TheWindowIsNamedDelvo) {
    if (!DesktopBuild) GTEST_SKIP() << "the handheld has no window";
    ASSERT_NE(CScreenInitDefault(320, 240), nullptr);
    char* title = nullptr;
    char* icon = nullptr;
    SDL_WM_GetCaption(&title, &icon);
    ASSERT_NE(title, nullptr);
    EXPECT_STREQ(title, "Delvo");
    SDL_Quit();
}

SDL_Event KeyEvent(Uint8 type, SDLKey key, SDLMod mod) {
    SDL_Event e;
    memset(&e, 0, sizeof e);
    e.type = type;
    e.key.type = type;
    e.key.state = type == SDL_KEYDOWN ? SDL_PRESSED : SDL_RELEASED;
    e.key.keysym.sym = key;
    e.key.keysym.mod = mod;
    return e;
}

TEST_F(VideoTest, AltEnterTogglesFullScreenAndNothingElseDoes) {
    if (!DesktopBuild) GTEST_SKIP() << "the handheld has no window";
    screen_front = display;
    struct Case {
        Uint8 type;
        SDLKey key;
        SDLMod mod;
        int used;
    } cases[] = {
        {SDL_KEYDOWN, SDLK_RETURN, KMOD_LALT, 1},   {SDL_KEYDOWN, SDLK_RETURN, KMOD_RALT, 1},
        {SDL_KEYDOWN, SDLK_KP_ENTER, KMOD_LALT, 1}, {SDL_KEYDOWN, SDLK_RETURN, KMOD_NONE, 0},
        {SDL_KEYDOWN, SDLK_RETURN, KMOD_LCTRL, 0},  {SDL_KEYUP, SDLK_RETURN, KMOD_LALT, 0},
        {SDL_KEYDOWN, SDLK_SPACE, KMOD_LALT, 0},
    };
    for (const Case& c : cases)
        EXPECT_EQ(HandleDisplayKey(KeyEvent(c.type, c.key, c.mod)), c.used) << c.key << " " << c.mod;
    screen_front = nullptr;
    // With no display there is nothing to toggle, and nothing breaks.
    EXPECT_EQ(HandleDisplayKey(KeyEvent(SDL_KEYDOWN, SDLK_RETURN, KMOD_LALT)), 1);
}

TEST_F(VideoTest, KeyPressesTypeWhatTheyMean) {
    struct Case {
        SDLKey key;
        int mod;
        Uint16 unicode;
        int typed;  // -1: nothing
    } cases[] = {
        {SDLK_a, KMOD_NONE, 0, 'a'},      {SDLK_a, KMOD_LSHIFT, 0, 'A'},
        {SDLK_z, KMOD_CAPS, 0, 'Z'},      {SDLK_z, KMOD_CAPS | KMOD_RSHIFT, 0, 'z'},
        {SDLK_7, KMOD_NONE, 0, '7'},      {SDLK_KP3, KMOD_NONE, 0, '3'},
        {SDLK_PERIOD, KMOD_NONE, 0, '.'}, {SDLK_1, KMOD_LSHIFT, 0, -1},  // a symbol on most layouts
        {SDLK_q, KMOD_NONE, 'a', 'a'},                                   // the layout's own character wins
        {SDLK_2, KMOD_LSHIFT, '"', '"'},  {SDLK_ESCAPE, KMOD_NONE, 27, TypedEscape},
        {SDLK_SPACE, KMOD_NONE, ' ', -1}, {SDLK_RETURN, KMOD_NONE, 13, -1},
        {SDLK_F1, KMOD_NONE, 0, -1},      {SDLK_RETURN, KMOD_LALT, 13, -1},  // the full-screen switch
    };
    ClearTypedKeys();
    for (const Case& c : cases) {
        SDL_Event e = KeyEvent(SDL_KEYDOWN, c.key, static_cast<SDLMod>(c.mod));
        e.key.keysym.unicode = c.unicode;
        int button = -1, other = -1;
        TranslatePlatformEvent(e, &button);
        (void)other;
        const int want = DesktopBuild ? c.typed : -1;  // the handheld never types
        EXPECT_EQ(TakeTypedKey(), want) << c.key << " " << c.mod;
        EXPECT_EQ(TakeTypedKey(), -1);
    }
    // Room for sixteen; more wait for nobody.
    for (int i = 0; i < 20; ++i) AddTypedKey('a' + i);
    for (int i = 0; i < TypedKeyRoom; ++i) EXPECT_EQ(TakeTypedKey(), 'a' + i);
    EXPECT_EQ(TakeTypedKey(), -1);
}

}  // namespace

namespace {

// Every 5-6-5 value once (and the first ones again), row by row.
void FillWithEveryPixelValue(SDL_Surface* s) {
    for (int y = 0; y < s->h; ++y) {
        Uint16* row = reinterpret_cast<Uint16*>(static_cast<Uint8*>(s->pixels) + y * s->pitch);
        for (int x = 0; x < s->w; ++x) row[x] = static_cast<Uint16>(y * s->w + x);
    }
}

bool SamePixels16(const SDL_Surface* a, const SDL_Surface* b, int* firstX, int* firstY) {
    for (int y = 0; y < a->h; ++y)
        for (int x = 0; x < a->w; ++x)
            if (reinterpret_cast<const Uint16*>(static_cast<const Uint8*>(a->pixels) + y * a->pitch)[x] !=
                reinterpret_cast<const Uint16*>(static_cast<const Uint8*>(b->pixels) + y * b->pitch)[x]) {
                *firstX = x;
                *firstY = y;
                return false;
            }
    return true;
}

}  // namespace

// The fades and the pause's dimming work the darkening out themselves; for
// every pixel value and every alpha it is what SDL's blend of black makes.
TEST(DarkenScreenBack, GivesWhatSdlsBlendOfBlackGives) {
    screen_back = CreateWorkSurface(ScreenWidth, ScreenHeight);
    screen_saved = CreateWorkSurface(ScreenWidth, ScreenHeight);
    screen_black = CreateWorkSurface(ScreenWidth, ScreenHeight);
    SDL_Surface* bySdl = CreateWorkSurface(ScreenWidth, ScreenHeight);
    Fill(screen_black, {0, 0, 0});
    FillWithEveryPixelValue(screen_saved);
    int x = 0, y = 0;
    for (int alpha = 0; alpha <= 255; ++alpha) {
        SCOPED_TRACE(testing::Message() << "alpha " << alpha);
        FillWithEveryPixelValue(bySdl);
        SDL_SetAlpha(screen_black, SDL_SRCALPHA, static_cast<Uint8>(alpha));
        BlitAt(screen_black, bySdl, 0, 0);

        FillWithEveryPixelValue(screen_back);
        DarkenScreenBack(alpha);
        ASSERT_TRUE(SamePixels16(bySdl, screen_back, &x, &y))
            << "darkened in place, first at " << x << "," << y;

        Fill(screen_back, {8, 200, 16});
        DrawDarkenedSavedFrame(alpha);
        ASSERT_TRUE(SamePixels16(bySdl, screen_back, &x, &y))
            << "from the saved frame, first at " << x << "," << y;

        if (alpha > 254) continue;
        for (int value = 0; value < 65536; value += 97) {
            const Uint16 want =
                reinterpret_cast<const Uint16*>(static_cast<const Uint8*>(bySdl->pixels) +
                                                value / ScreenWidth * bySdl->pitch)[value % ScreenWidth];
            ASSERT_EQ(DarkenPixel565(static_cast<Uint16>(value), alpha), want) << "value " << value;
        }
    }
    for (SDL_Surface** s : {&screen_back, &screen_saved, &screen_black, &bySdl}) {
        SDL_FreeSurface(*s);
        *s = nullptr;
    }
}
