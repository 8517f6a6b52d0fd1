// PresentFrame and the fades on the dummy display: where the picture lands,
// the frame-rate and volume figures, and the alphas of each fade.

#include "frame/pacing.h"

#include "assets/font.h"
#include "platform/display.h"
#include "settings/settings.h"
#include "sound/music.h"

#include "platform_test_helpers.h"

namespace {

// Sets up the global surfaces that PresentFrame and the fades draw through, on a fake pacer clock.
// Tests that loop over displays call Open and TearDown themselves for each case, and googletest
// then calls TearDown once more, so it has to bear being run twice: it sets the pointers it
// releases to null.
class PresentTest : public testing::Test {
protected:
    TempDir dir;
    void Open(int width, int height) {
        ResetSettings();
        FakePacerClock::Install();
        // A failed ASSERT here leaves only Open, not the test that called it.
        ASSERT_EQ(SDL_Init(SDL_INIT_VIDEO), 0);
        screen_front = SDL_SetVideoMode(width, height, 16, 0);
        ASSERT_NE(screen_front, nullptr);
        Fill(screen_front, {0, 0, 0});
        screen_back = CreateWorkSurface(ScreenWidth, ScreenHeight);
        screen_saved = CreateWorkSurface(ScreenWidth, ScreenHeight);
        screen_black = CreateWorkSurface(ScreenWidth, ScreenHeight);
        Fill(screen_black, {0, 0, 0});
        ResetFramePacer();
        volumeShowFrames = 0;
    }
    void LoadFont() {
        SaveFontBmp(dir.File("engrave8.bmp"), 24, 256);
        // Captured only to keep what the font loader prints out of the test's output.
        testing::internal::CaptureStdout();
        font = CffontInit(dir.File("engrave8.bmp").c_str(), 8, 8, 255, 0, 255);
        testing::internal::GetCapturedStdout();
        ASSERT_NE(font, nullptr);
    }
    void TearDown() override {
        CffontFree(font);
        font = nullptr;
        for (SDL_Surface** s : {&screen_back, &screen_saved, &screen_black}) {
            if (*s) SDL_FreeSurface(*s);
            *s = nullptr;
        }
        // The display surface belongs to SDL and goes with SDL_Quit, so the pointer is dropped
        // without a free.
        screen_front = nullptr;
        SDL_Quit();
    }
    // Draws through the screen_back pointer, so once a test has put a surface made on the display
    // there, the pattern lands straight in the display's pixels.
    void FillBackWithPattern() {
        SDL_Surface* p = MakePatternSurface(ScreenWidth, ScreenHeight);
        BlitAt(p, screen_back, 0, 0);
        SDL_FreeSurface(p);
    }
    // The code of the glyph whose top-left corner is at (x, y), -1 if none.
    int GlyphAt(SDL_Surface* s, int x, int y) {
        // One pixel is enough because the test font gives a glyph its own colour,
        // GlyphColour(code). Codes 33 to 127 are tried; a space or bare background gives -1.
        Rgb c = PixelAt(s, x, y);
        for (int code = 33; code < 128; code++)
            if (c == GlyphColour(code)) return code;
        return -1;
    }
    std::string TextAt(SDL_Surface* s, int x, int y, int cells) {
        std::string text;
        // Cells are 8 pixels wide, like the font's glyphs. A cell without a known glyph reads as
        // '.', so "...." means that no figure was drawn.
        for (int i = 0; i < cells; i++) {
            int code = GlyphAt(s, x + 8 * i, y);
            text += code < 0 ? '.' : static_cast<char>(code);
        }
        return text;
    }
};

TEST_F(PresentTest, PictureLandsAtTheTelevisionOffsets) {
    // The picture is 320x240 on a 360x288 display, so 40,48 is the last offset at which it fits
    // whole (40 + 320 = 360, 48 + 240 = 288). At 255,255 only its top-left 105x33 pixels show, and
    // the rest must be cut off.
    struct Case {
        int offsetX, offsetY;
    } cases[] = {{0, 0}, {20, 10}, {40, 48}, {255, 255}};
    for (const Case& c : cases) {
        Open(360, 288);
        FillBackWithPattern();
        settings.tvOffsetX = static_cast<unsigned char>(c.offsetX);
        settings.tvOffsetY = static_cast<unsigned char>(c.offsetY);
        PresentFrame();
        for (int y = 0; y < 288; y += 7)
            for (int x = 0; x < 360; x += 3) {
                const int bx = x - c.offsetX, by = y - c.offsetY;
                const bool inside = bx >= 0 && bx < 320 && by >= 0 && by < 240;
                Rgb want = inside ? PatternColour(bx, by) : Rgb{0, 0, 0};
                ASSERT_EQ(PixelAt(screen_front, x, y), want)
                    << "offsets " << c.offsetX << "," << c.offsetY << " pixel " << x << "," << y;
            }
        TearDown();
    }
}

// A frame drawn into a surface made on the display's own pixels is presented
// exactly as the copy presents it; a display that cannot hold the frame at
// the offsets, or is in another format, gets no such surface.
TEST_F(PresentTest, AFrameDrawnOnTheDisplayIsPresentedAsTheCopyPresentsIt) {
    // The refused cases miss by one pixel: 41 + 320 = 361 on a width of 360, 49 + 240 = 289 on a
    // height of 288, and a display 319 wide for a picture of 320.
    struct Case {
        int width, height, offsetX, offsetY;
        bool made;
    } cases[] = {{320, 240, 0, 0, true},    {360, 288, 20, 10, true},  {360, 288, 40, 48, true},
                 {360, 288, 41, 48, false}, {360, 288, 40, 49, false}, {319, 240, 0, 0, false}};
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message()
                     << c.width << "x" << c.height << " at " << c.offsetX << "," << c.offsetY);
        Open(c.width, c.height);
        SDL_Surface* onDisplay = CreateSurfaceOnDisplay(screen_front, c.offsetX, c.offsetY);
        ASSERT_EQ(onDisplay != nullptr, c.made);
        if (!onDisplay) {
            TearDown();
            continue;
        }
        EXPECT_TRUE(SurfaceIsOnDisplay(onDisplay, screen_front, c.offsetX, c.offsetY));
        EXPECT_FALSE(SurfaceIsOnDisplay(screen_back, screen_front, c.offsetX, c.offsetY));
        // The surface made by Open is freed first, since its only pointer is about to be replaced.
        // TearDown then frees the one on the display through screen_back, before SDL_Quit takes
        // the display's pixels away.
        SDL_FreeSurface(screen_back);
        screen_back = onDisplay;
        FillBackWithPattern();
        settings.tvOffsetX = static_cast<unsigned char>(c.offsetX);
        settings.tvOffsetY = static_cast<unsigned char>(c.offsetY);
        PresentFrame();
        for (int y = 0; y < c.height; y += 5)
            for (int x = 0; x < c.width; x += 3) {
                const int bx = x - c.offsetX, by = y - c.offsetY;
                const bool inside = bx >= 0 && bx < 320 && by >= 0 && by < 240;
                Rgb want = inside ? PatternColour(bx, by) : Rgb{0, 0, 0};
                ASSERT_EQ(PixelAt(screen_front, x, y), want) << "pixel " << x << "," << y;
            }
        TearDown();
    }
    // The last case ended in TearDown, which quit SDL, so video is started again for the 32-bit
    // display.
    ASSERT_EQ(SDL_Init(SDL_INIT_VIDEO), 0);
    SDL_Surface* deep = SDL_SetVideoMode(320, 240, 32, 0);
    ASSERT_NE(deep, nullptr);
    EXPECT_EQ(CreateSurfaceOnDisplay(deep, 0, 0), nullptr);
    EXPECT_EQ(CreateSurfaceOnDisplay(nullptr, 0, 0), nullptr);
    SDL_Quit();
}

TEST_F(PresentTest, WithoutSurfacesItStillPacesAndDoesNotCrash) {
    Open(320, 240);
    settings.showFps = 1;
    volumeShowFrames = 3;
    SDL_FreeSurface(screen_back);
    screen_back = nullptr;
    PresentFrame();
    screen_front = nullptr;
    PresentFrame();
    PresentFrame();
    FadeIn();
    FadeOut();
    EXPECT_EQ(volumeShowFrames, 0);
    // The first of the three PresentFrame calls follows the pacer's reset and sets the deadline to
    // 0 without a wait; the other two add a period each. FadeIn adds 17 and FadeOut 18, so 37
    // periods of 16666 us pass although there is nothing to draw.
    EXPECT_EQ(framePacer.frameDeadline, 16666 * (2 + 17 + 18));
}

TEST_F(PresentTest, VolumeFigureForThirtyFrames) {
    Open(320, 240);
    LoadFont();
    // In a window the figure stands on a plate, clear of the top edge.
    const int x = DesktopBuild ? 284 : 288, y = DesktopBuild ? 4 : 0;
    settings.generalVolume = 75;
    volumeShowFrames = 30;
    for (int frame = 1; frame <= 31; frame++) {
        // The figure is drawn into screen_back itself, so without this fill frame 31 would still
        // show the one from frame 30.
        Fill(screen_back, {0, 0, 0});
        PresentFrame();
        const std::string want = frame <= 30 ? "075%" : "....";
        ASSERT_EQ(TextAt(screen_back, x, y, 4), want) << "frame " << frame;
        ASSERT_EQ(TextAt(screen_front, x, y, 4), want) << "frame " << frame;
    }
    EXPECT_EQ(volumeShowFrames, 0);

    // The number fills three characters with leading zeros, and a minus sign takes one of them: -5
    // gives "-05%".
    struct Case {
        signed char volume;
        const char* text;
    } cases[] = {{0, "000%"}, {100, "100%"}, {5, "005%"}, {-5, "-05%"}};
    for (const Case& c : cases) {
        Fill(screen_back, {0, 0, 0});
        settings.generalVolume = c.volume;
        volumeShowFrames = 1;
        PresentFrame();
        EXPECT_EQ(TextAt(screen_back, x, y, 4), c.text);
    }
    // The plate: dark round the figure's ink, two pixels out (the handheld
    // draws the figure at the top edge, bare).
    if (DesktopBuild) {
        // With x = 284 and y = 4 the plate covers 282 to 315 across and 2 to 13 down. The two
        // black pixels checked below lie just outside its left edge and its bottom-right corner.
        const Rgb plate = PixelAt(screen_back, x - 2, y - 2);
        EXPECT_NE(plate, (Rgb{0, 0, 0}));
        EXPECT_EQ(PixelAt(screen_back, x + 31, y + 9), plate);
        EXPECT_EQ(PixelAt(screen_back, x - 3, y - 2), (Rgb{0, 0, 0}));
        EXPECT_EQ(PixelAt(screen_back, x + 32, y + 10), (Rgb{0, 0, 0}));
    }
    settings.generalVolume = -128;
    volumeShowFrames = 1;
    PresentFrame();  // five characters: the last one falls off the edge
}

TEST_F(PresentTest, FrameRateFigureBottomLeftWhenAsked) {
    Open(320, 240);
    LoadFont();
    // Set by hand, so the figure does not depend on the pacer closing a one-second window first.
    strcpy(framePacer.fpsText, "60");
    Fill(screen_back, {0, 0, 0});
    PresentFrame();
    EXPECT_EQ(TextAt(screen_back, 0, 232, 3), "...");
    settings.showFps = 1;
    PresentFrame();
    EXPECT_EQ(TextAt(screen_back, 0, 232, 3), "60.");
    EXPECT_EQ(TextAt(screen_front, 0, 232, 3), "60.");
}

// The pixel at (0, 0) of each frame shown, taken while the pacer waits.
std::vector<Rgb> shown;
// The clock can be read several times while one frame waits. The deadline moves once a frame, so
// an unchanged deadline means this frame is already recorded. Tests set it to the current deadline
// before a fade, so that the frame before the fade is not counted.
int64_t lastDeadline = -1;
void RecordShownFrame() {
    if (framePacer.frameDeadline == lastDeadline) return;
    lastDeadline = framePacer.frameDeadline;
    shown.push_back(PixelAt(screen_front, 0, 0));
}

TEST_F(PresentTest, FadesShowEachAlphaOnce) {
    Open(320, 240);
    // White as a 16-bit 5-6-5 pixel reads back: the low bits are lost, leaving 248 for red and
    // blue and 252 for green.
    const Rgb white = {248, 252, 248};
    WaitFrame();  // past the first frame, so that every fade frame waits
    FakePacerClock::onRead = RecordShownFrame;

    Fill(screen_back, white);
    shown.clear();
    lastDeadline = framePacer.frameDeadline;
    FadeIn();
    // Seventeen frames fit alphas from 255 down to 15 in steps of 15. At 15 the black layer leaves
    // about 252 * 240 / 255 = 237 of the green, hence the bound of 220 below.
    ASSERT_EQ(shown.size(), 17u);
    EXPECT_EQ(shown.front(), (Rgb{0, 0, 0}));  // alpha 255: all black
    // Green has six bits against five for red and blue, so it shows the small steps best.
    for (size_t i = 1; i < shown.size(); i++) EXPECT_GT(shown[i].g, shown[i - 1].g) << i;
    EXPECT_NE(shown.back(), white);  // no frame without the black layer
    EXPECT_GT(shown.back().g, 220);  // alpha 15
    EXPECT_EQ(PixelAt(screen_saved, 0, 0), white);

    Fill(screen_back, white);
    shown.clear();
    lastDeadline = framePacer.frameDeadline;
    FadeOut();
    // One frame more than FadeIn, because both ends are shown: 0 to 255 in steps of 15 is 18
    // alphas.
    ASSERT_EQ(shown.size(), 18u);
    EXPECT_EQ(shown.front(), white);  // alpha 0
    for (size_t i = 1; i < shown.size(); i++) EXPECT_LT(shown[i].g, shown[i - 1].g) << i;
    EXPECT_EQ(shown.back(), (Rgb{0, 0, 0}));
    // The recorder sees only the corner pixel, so the rest of the display is sampled here for the
    // black that FadeOut leaves behind.
    for (int y = 0; y < 240; y += 5)
        for (int x = 0; x < 320; x += 5) ASSERT_EQ(PixelAt(screen_front, x, y), (Rgb{0, 0, 0}));
}

}  // namespace
