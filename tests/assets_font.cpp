// The bitmap font: the glyph table for each glyph width, loading, and where
// CffontDraw puts each character.

#include "assets/font.h"

#include "platform_test_helpers.h"

namespace {

// Checks a bitmap font in stages: the table of source rectangles worked out from sizes alone, then
// a font loaded from a test image and drawn onto a small surface, and last the cases where loading
// fails. Drawn text is read back as pixels: a glyph's colour depends on its character code, so one
// pixel tells which character landed in a cell. The fixture starts video before loading the font,
// because converting the image needs a display, and frees its surfaces before the base class tears
// down.
struct GlyphCase {
    int glyphWidth, glyphHeight, imageWidth, imageHeight;
    struct Expect {
        int code, x, y;
    };
    std::vector<Expect> glyphs;
};

// From code 33 on, cells fill downwards, then to the right. With 8 by 8 glyphs in a 256 high
// image, code 127 is cell 94: column 2, row 30, so x 16 and y 240. The image width does not limit
// x: at 32 wide, code 97 gets x 256 in an image only 96 wide.
TEST(FontGlyphs, TableForEachGlyphWidth) {
    const GlyphCase cases[] = {
        // 8 wide: blank cell 31, every code up to 127 laid out, 32 to a column.
        {8,
         8,
         24,
         256,
         {{0, 248, 248},
          {32, 248, 248},
          {33, 0, 0},
          {34, 0, 8},
          {64, 0, 248},
          {65, 8, 0},
          {96, 8, 248},
          {97, 16, 0},
          {127, 16, 240}}},
        // 16 wide: blank cell 15, every code up to 127.
        {16,
         16,
         96,
         256,
         {{0, 240, 240}, {32, 240, 240}, {33, 0, 0}, {48, 0, 240}, {49, 16, 0}, {127, 80, 224}}},
        // 32 wide: blank cell 7, codes above 97 are blanks too.
        {32,
         32,
         96,
         256,
         {{10, 224, 224},
          {33, 0, 0},
          {40, 0, 224},
          {41, 32, 0},
          {97, 256, 0},
          {98, 224, 224},
          {127, 224, 224}}},
        // Any other width: blank cell 16.
        {12, 10, 48, 100, {{31, 192, 160}, {33, 0, 0}, {42, 0, 90}, {43, 12, 0}, {127, 108, 40}}},
        // A height that does not divide the image: the last glyph of a column
        // starts above the bottom edge.
        {8, 8, 40, 20, {{33, 0, 0}, {35, 0, 16}, {36, 8, 0}, {127, 248, 8}}},
    };
    for (const GlyphCase& c : cases) {
        Cffont f = {};
        testing::internal::CaptureStdout();
        CffontLayOutGlyphs(&f, c.glyphWidth, c.glyphHeight, c.imageWidth, c.imageHeight);
        fflush(stdout);
        EXPECT_EQ(testing::internal::GetCapturedStdout(),
                  std::to_string(c.glyphWidth) + "," + std::to_string(c.glyphHeight) + "," +
                      std::to_string(c.imageWidth) + "," + std::to_string(c.imageHeight) + "\n");
        EXPECT_EQ(f.glyphWidth, c.glyphWidth);
        EXPECT_EQ(f.glyphHeight, c.glyphHeight);
        for (const auto& g : c.glyphs) {
            EXPECT_EQ(f.glyphs[g.code].x, g.x) << "width " << c.glyphWidth << " code " << g.code;
            EXPECT_EQ(f.glyphs[g.code].y, g.y) << "width " << c.glyphWidth << " code " << g.code;
        }
        // The whole table is checked here, blanks included. The font started zeroed, so an entry
        // the layout skipped would show width 0.
        for (const SDL_Rect& r : f.glyphs) {
            EXPECT_EQ(r.w, c.glyphWidth);
            EXPECT_EQ(r.h, c.glyphHeight);
        }
    }
}

class FontTest : public VideoTest {
protected:
    TempDir dir;
    Cffont* f = nullptr;
    SDL_Surface* target = nullptr;
    static constexpr Rgb Ground = {0, 0, 248};
    void SetUp() override {
        VideoTest::SetUp();
        // Three columns of 32 cells hold the 95 codes from 33 to 127. The blank cell at (248, 248)
        // lies to the right of this 24 wide image, so a blank has nothing to copy.
        SaveFontBmp(dir.File("engrave8.bmp"), 24, 256);
        testing::internal::CaptureStdout();
        f = CffontInit(dir.File("engrave8.bmp").c_str(), 8, 8, 255, 0, 255);
        fflush(stdout);
        loadOutput = testing::internal::GetCapturedStdout();
        // A failure here ends SetUp before target exists, and TearDown still runs, so both
        // pointers start null and both frees must accept null.
        ASSERT_NE(f, nullptr);
        target = SDL_CreateRGBSurface(SDL_SWSURFACE, 160, 16, 16, 0xF800, 0x07E0, 0x001F, 0);
        Fill(target, Ground);
    }
    void TearDown() override {
        CffontFree(f);
        SDL_FreeSurface(target);
        VideoTest::TearDown();
    }
    std::string loadOutput;

    // What the 8 columns starting at x of row y hold: a code's glyph, or -1 for
    // untouched ground, or -2 for anything else.
    int GlyphAt(int x, int y) {
        // One pixel stands for the whole cell, so y must hit a row where the glyph shows its own
        // colour.
        Rgb c = PixelAt(target, x, y);
        if (c == Ground) return -1;
        for (int code = 33; code < 128; code++)
            if (c == GlyphColour(code)) return code;
        return -2;
    }
    // The characters drawn along row 0, one per 8 pixels: code or '.' for ground.
    std::string Row(int from, int cells) {
        std::string row;
        for (int i = 0; i < cells; i++) {
            int code = GlyphAt(from + 8 * i, 0);
            // '.' and '?' are also drawable codes (46 and 63), so texts checked through Row should
            // not contain them.
            row += code == -1 ? '.' : code == -2 ? '?' : static_cast<char>(code);
        }
        return row;
    }
};

TEST_F(FontTest, LoadsConvertedAndKeyed) {
    EXPECT_EQ(loadOutput, "8,8,24,256\n");
    EXPECT_EQ(f->surface->format->BitsPerPixel, 16);
    EXPECT_NE(f->surface->flags & SDL_SRCCOLORKEY, 0u);
}

TEST_F(FontTest, AdvancesOneGlyphPerByte) {
    struct Case {
        const char* text;
        // x 96 is cell 12: the leading space takes it and '1' lands in cell 13.
        int x;
        const char* row;  // 20 cells of 8 pixels from x 0
    } cases[] = {
        {" 12", 96, ".............12....."},
        {"", 0, "...................."},
        {"A\tB\x01"
         "C",
         0, "A.B.C..............."},
        {"x\x7f~", 8, ".x\x7f~................"},
        {"\xc3\xa9Z\x80\xff!", 0, "..Z..!.............."},  // bytes of 128 and up are blanks
        {"0123456789ABCDEFGHIJKLMN", 0, "0123456789ABCDEFGHIJ"},
    };
    for (const Case& c : cases) {
        // Drawing leaves blanks untouched, so the previous case's glyphs would show through
        // without this refill.
        Fill(target, Ground);
        EXPECT_EQ(CffontDraw(f, c.text, target, c.x, 0), 0);
        EXPECT_EQ(Row(0, 20), c.row) << "text \"" << c.text << "\"";
    }
}

TEST_F(FontTest, MagentaInAGlyphStaysTransparent) {
    CffontDraw(f, "1", target, 0, 0);
    EXPECT_EQ(PixelAt(target, 6, 6), GlyphColour('1'));
    EXPECT_EQ(PixelAt(target, 7, 7), Ground);
}

TEST_F(FontTest, ClipsAtEveryEdge) {
    // '1' covers x -4 to 3 and y -3 to 4, so pixel (0, 0) shows its inner pixel (4, 3), '2' starts
    // at x 4, and row 5 is already ground.
    CffontDraw(f, "12", target, -4, -3);
    EXPECT_EQ(PixelAt(target, 0, 0), GlyphColour('1'));
    EXPECT_EQ(PixelAt(target, 3, 3), GlyphColour('1'));
    EXPECT_EQ(PixelAt(target, 4, 0), GlyphColour('2'));
    EXPECT_EQ(PixelAt(target, 4, 5), Ground);
    Fill(target, Ground);
    CffontDraw(f, "ABCDEFGHIJKLMNOPQRSTUVWXYZ", target, 156, 12);
    EXPECT_EQ(PixelAt(target, 156, 12), GlyphColour('A'));
    EXPECT_EQ(PixelAt(target, 159, 15), GlyphColour('A'));
    // The 'A' left from before covers only rows 12 to 15, so row 0 must still be all ground.
    CffontDraw(f, "W", target, 2000000000, 0);
    CffontDraw(f, "W", target, -2000000000, 0);
    EXPECT_EQ(Row(0, 20), "....................");
}

TEST_F(VideoTest, MissingFontImageGivesNoFontAndDrawingStillWorks) {
    testing::internal::CaptureStderr();
    testing::internal::CaptureStdout();
    Cffont* f = CffontInit("./no/such/engrave8.bmp", 8, 8, 255, 0, 255);
    fflush(stdout);
    // The layout prints the sizes, so empty output shows that loading stopped before it.
    EXPECT_EQ(testing::internal::GetCapturedStdout(), "");
    EXPECT_EQ(testing::internal::GetCapturedStderr(),
              "ERROR:NO MEMORY or cant find ./no/such/engrave8.bmp at CffontInit\n");
    EXPECT_EQ(f, nullptr);

    SDL_Surface* target = SDL_CreateRGBSurface(SDL_SWSURFACE, 16, 8, 16, 0xF800, 0x07E0, 0x001F, 0);
    Fill(target, {0, 0, 248});
    EXPECT_EQ(CffontDraw(nullptr, "12", target, 0, 0), 0);
    EXPECT_EQ(PixelAt(target, 0, 0), (Rgb{0, 0, 248}));
    CffontFree(nullptr);
    SDL_FreeSurface(target);
}

// Uses plain TEST, so no fixture starts video. The image does exist this time, yet the failed
// conversion gives the same message and null result as a missing file.
TEST(Font, WithoutADisplayTheImageCannotBeConverted) {
    TempDir dir;
    SaveFontBmp(dir.File("engrave8.bmp"), 24, 256);
    testing::internal::CaptureStderr();
    Cffont* f = CffontInit(dir.File("engrave8.bmp").c_str(), 8, 8, 255, 0, 255);
    EXPECT_EQ(testing::internal::GetCapturedStderr(),
              "ERROR:NO MEMORY or cant find " + dir.File("engrave8.bmp") + " at CffontInit\n");
    EXPECT_EQ(f, nullptr);
}

}  // namespace
