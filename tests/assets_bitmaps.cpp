// Bitmap sets: the list-file parser, slots out of range, colour keys by the
// list's third word, conversion, and where CBmpsDraw puts pixels.

#include "assets/bitmaps.h"

#include "platform_test_helpers.h"

namespace {

// Writes small pattern BMPs into a temporary folder, runs the bitmap-set functions on them and
// compares slots, return codes and the exact text on stderr. One fixture feeds hand-written list
// files to a 256-slot set; the other loads one picture twice, with and without a key, and compares
// a 5-6-5 target pixel by pixel after each draw. The remaining tests build their own sets and
// follow them from CBmpsInit through loading and conversion to CBmpsFree. Stderr is captured just
// before the calls under test, because the messages are part of what is checked.
class BitmapListTest : public testing::Test {
protected:
    TempDir dir;
    CBmps* set = nullptr;
    void SetUp() override {
        ASSERT_FALSE(dir.path.empty());
        // The two pictures differ in width, 4 against 5, so a slot's width alone tells which file
        // ended up in it.
        SavePatternBmp(dir.File("bmp/a.bmp"), 4, 3, true);
        SavePatternBmp(dir.File("bmp/b.bmp"), 5, 2, true);
        set = CBmpsInit(256);
        ASSERT_NE(set, nullptr);
    }
    // CBmpsFree accepts null, so this also works when SetUp stopped before the set was made.
    void TearDown() override { CBmpsFree(set); }

    // Loads a list written on the spot; returns what CBmpsLoadFromFile gave and the messages.
    int LoadList(const std::string& text, std::string* messages) {
        // The list file is overwritten on each call, while the set is kept. The folder passed to
        // the loader ends in a slash because prefix and name are joined as they stand.
        dir.Write("list.txt", text);
        testing::internal::CaptureStderr();
        int result = CBmpsLoadFromFile(set, dir.File("list.txt").c_str(), (dir.path + "/bmp/").c_str());
        *messages = testing::internal::GetCapturedStderr();
        return result;
    }
    // The slot must be filled: the surface is read without a null check.
    bool Keyed(int slot) { return (set->surfaces[slot]->flags & SDL_SRCCOLORKEY) != 0; }
};

TEST_F(BitmapListTest, ParsesEveryKindOfLine) {
    std::string messages;
    int result = LoadList(
        "# a comment naming a real file\n"
        "#5 a.bmp\n"
        "\n"
        "\r\n"
        "1 missing.bmp\n"
        "2 b.bmp nokey\n"
        "  3 a.bmp\n"
        "4 a.bmp # remark after the name\n"
        "6 a.bmp #\n"
        "7\n"
        "9\ta.bmp\r\n"
        "256 a.bmp\n"
        "-1 a.bmp\n"
        "x b.bmp\n"
        "8 a.bmp\n"
        "8 b.bmp nokey\n"
        "12 missing.bmp\n"
        "13 a.bmp",  // no line end on the last line
        &messages);
    // Bad lines are reported but do not fail the load. The result is 0 although two files are
    // missing and two slots are out of range.
    EXPECT_EQ(result, 0);

    struct Slot {
        int slot;
        int width;  // 0: empty
        bool keyed;
    } slots[] = {
        {0, 5, true},   // "x" has no digits: slot 0
        {1, 0, false},  // missing file
        {2, 5, false},  // third word: no key
        {3, 4, true},   // leading blanks are fine
        {4, 4, false},  // a remark after "#" is a third word too
        {5, 0, false},  // the comment line
        {6, 4, true},   // a bare "#" is only a separator
        {7, 0, false},  // no file name
        {8, 5, false},  // the later line for a slot wins
        {9, 4, true},   // tabs and CR LF
        {10, 0, false}, {12, 0, false}, {13, 4, true}, {255, 0, false},
    };
    for (const Slot& s : slots) {
        SDL_Surface* surface = set->surfaces[s.slot];
        // Empty slots are settled here, because the checks further down read through the surface
        // pointer.
        if (s.width == 0) {
            EXPECT_EQ(surface, nullptr) << "slot " << s.slot;
            continue;
        }
        ASSERT_NE(surface, nullptr) << "slot " << s.slot;
        EXPECT_EQ(surface->w, s.width) << "slot " << s.slot;
        EXPECT_EQ(Keyed(s.slot), s.keyed) << "slot " << s.slot;
    }

    const std::string prefix = dir.path + "/bmp/";
    // One message for each failing line, in list order: slot 1, then 256 and -1, which lie outside
    // 0 to 255, then slot 12. The line without a file name and the comment lines print nothing.
    std::vector<std::string> expected = {
        "ERROR:NO MEMORY or cant find " + prefix + "missing.bmp at CBmpsLoad()",
        "ERROR:excess CBmps.nums 256",
        "ERROR:excess CBmps.nums -1",
        "ERROR:NO MEMORY or cant find " + prefix + "missing.bmp at CBmpsLoad()",
    };
    EXPECT_EQ(Lines(messages), expected);
}

TEST_F(BitmapListTest, OnlyCommentsLoadsNothing) {
    std::string messages;
    EXPECT_EQ(LoadList("# one\n#2 a.bmp\n#\n", &messages), 0);
    EXPECT_EQ(messages, "");
    for (int i = 0; i < set->nums; i++) EXPECT_EQ(set->surfaces[i], nullptr);
}

TEST_F(BitmapListTest, MissingListOrSetIsRefused) {
    const std::string list = dir.File("nothing.txt");
    testing::internal::CaptureStderr();
    EXPECT_EQ(CBmpsLoadFromFile(set, list.c_str(), ""), -1);
    EXPECT_EQ(testing::internal::GetCapturedStderr(), "ERROR:cant open " + list + "\n");

    // The list is still missing here, yet only the message about the set appears: the set is
    // checked before the file is opened.
    testing::internal::CaptureStderr();
    EXPECT_EQ(CBmpsLoadFromFile(nullptr, list.c_str(), ""), -1);
    EXPECT_EQ(testing::internal::GetCapturedStderr(),
              "ERROR:must allocate CBmps before CBmpsLoadFromFile()\n");
}

TEST_F(BitmapListTest, OverlongPathIsSkippedAndTheListGoesOn) {
    // With the prefix below, the first line gives a path of more than 4154 characters (3950 + 204
    // and the folder), the second one 199 characters shorter. Both stay unloaded, but only the
    // first is the overlong one.
    dir.Write("list.txt", "0 " + std::string(200, 'n') + ".bmp\n1 a.bmp\n");
    const std::string prefix = dir.path + "/bmp/" + std::string(3950, 'p');
    testing::internal::CaptureStderr();
    EXPECT_EQ(CBmpsLoadFromFile(set, dir.File("list.txt").c_str(), prefix.c_str()), 0);
    std::string messages = testing::internal::GetCapturedStderr();
    // Finding the text at position 0 means the output starts with it. The file name is left out of
    // the comparison.
    EXPECT_EQ(messages.rfind("ERROR:NO MEMORY or cant find " + prefix, 0), 0u);
    EXPECT_EQ(std::count(messages.begin(), messages.end(), '\n'), 2);  // and the missing slot 1
    EXPECT_EQ(set->surfaces[0], nullptr);
}

TEST(BitmapSet, InitGivesEmptySlots) {
    // A negative count is refused, while zero gives a real set that must be freed like the others.
    EXPECT_EQ(CBmpsInit(-1), nullptr);
    for (int nums : {0, 1, 256}) {
        CBmps* set = CBmpsInit(nums);
        ASSERT_NE(set, nullptr) << nums;
        EXPECT_EQ(set->nums, nums);
        EXPECT_EQ(set->next, 0);
        for (int i = 0; i < nums; i++) EXPECT_EQ(set->surfaces[i], nullptr);
        CBmpsFree(set);
    }
    EXPECT_EQ(CBmpsFree(nullptr), 0);
}

TEST(BitmapSet, LoadNextTwiceOnOneSlot) {
    TempDir dir;
    SavePatternBmp(dir.File("pause.bmp"), 4, 4, true);
    CBmps* set = CBmpsInit(1);
    testing::internal::CaptureStderr();
    EXPECT_EQ(CBmpsLoadNext(set, dir.File("pause.bmp").c_str()), 0);
    EXPECT_EQ(testing::internal::GetCapturedStderr(), "");
    ASSERT_NE(set->surfaces[0], nullptr);
    EXPECT_NE(set->surfaces[0]->flags & SDL_SRCCOLORKEY, 0u);
    // A load leaves next one past the slot it filled. Here that is 1, already outside a one-slot
    // set, so the second load has nowhere to go.
    EXPECT_EQ(set->next, 1);

    SDL_Surface* first = set->surfaces[0];
    testing::internal::CaptureStderr();
    // A full set still returns 0; the message and the unchanged slot are the signs that nothing
    // was loaded.
    EXPECT_EQ(CBmpsLoadNext(set, dir.File("pause.bmp").c_str()), 0);
    EXPECT_EQ(testing::internal::GetCapturedStderr(), "ERROR:excess CBmps.nums 1\n");
    EXPECT_EQ(set->surfaces[0], first);
    CBmpsFree(set);
}

TEST(BitmapSet, FailedLoadEmptiesTheSlotAndNoSetIsRefused) {
    TempDir dir;
    SavePatternBmp(dir.File("a.bmp"), 4, 4, false);
    CBmps* set = CBmpsInit(4);
    EXPECT_EQ(CBmpsLoad(set, dir.File("a.bmp").c_str(), 2), 0);
    EXPECT_EQ(set->next, 3);
    ASSERT_NE(set->surfaces[2], nullptr);

    testing::internal::CaptureStderr();
    // A failed load onto a filled slot drops the old bitmap and moves next from 3 back to 2, the
    // slot that is now free.
    EXPECT_EQ(CBmpsLoad(set, dir.File("gone.bmp").c_str(), 2), -1);
    EXPECT_EQ(testing::internal::GetCapturedStderr(),
              "ERROR:NO MEMORY or cant find " + dir.File("gone.bmp") + " at CBmpsLoad()\n");
    EXPECT_EQ(set->surfaces[2], nullptr);
    EXPECT_EQ(set->next, 2);

    testing::internal::CaptureStderr();
    // Unlike CBmpsLoadFromFile, these two refuse a null set without a message.
    EXPECT_EQ(CBmpsLoad(nullptr, dir.File("a.bmp").c_str(), 0), -1);
    EXPECT_EQ(CBmpsLoadNext(nullptr, dir.File("a.bmp").c_str()), -1);
    EXPECT_EQ(testing::internal::GetCapturedStderr(), "");
    CBmpsFree(set);
}

class BitmapDrawTest : public testing::Test {
protected:
    TempDir dir;
    CBmps* set = nullptr;
    SDL_Surface* target = nullptr;
    // 252 is 63 * 4, so the green fits the six bits of a 5-6-5 pixel without loss and can be
    // compared exactly.
    static constexpr Rgb Ground = {0, 252, 0};
    void SetUp() override {
        SavePatternBmp(dir.File("bmp/s.bmp"), 6, 4, true);
        // The same picture goes into slot 0 with the key and slot 1 without it. Slots 2 and 3 stay
        // empty for the tests that need that.
        dir.Write("list.txt", "0 s.bmp\n1 s.bmp nokey\n");
        set = CBmpsInit(4);
        ASSERT_EQ(CBmpsLoadFromFile(set, dir.File("list.txt").c_str(), (dir.path + "/bmp/").c_str()), 0);
        target = SDL_CreateRGBSurface(SDL_SWSURFACE, 10, 8, 16, 0xF800, 0x07E0, 0x001F, 0);
        Fill(target, Ground);
    }
    void TearDown() override {
        CBmpsFree(set);
        SDL_FreeSurface(target);
    }
    // Every pixel of the target: the bitmap where it lands, with its magenta
    // corner either drawn or not, the ground elsewhere.
    void CheckTarget(int x, int y, bool keyed) {
        for (int ty = 0; ty < target->h; ty++)
            for (int tx = 0; tx < target->w; tx++) {
                // The target pixel in the bitmap's own coordinates: for a draw at (-1, -1), target
                // pixel (0, 0) shows bitmap pixel (1, 1).
                const int sx = tx - x, sy = ty - y;
                Rgb want = Ground;
                if (sx >= 0 && sx < 6 && sy >= 0 && sy < 4) {
                    want = PatternColour(sx, sy);
                    if (sx == 0 && sy == 0) want = keyed ? Ground : As565(Magenta);
                }
                ASSERT_EQ(PixelAt(target, tx, ty), want)
                    << "drawn at " << x << "," << y << " pixel " << tx << "," << ty;
            }
    }
};

TEST_F(BitmapDrawTest, DrawsAtTheCornerWithTheListsKey) {
    // Wholly inside, cut at the left, top, right and bottom edges, and wholly outside: at (0, -4)
    // the four rows end just above the target, and x = 11 is past its width of 10.
    const int places[][2] = {{0, 0}, {2, 3}, {-1, -1}, {-3, 2}, {6, 5}, {0, -4}, {11, 0}};
    for (int slot : {0, 1})
        for (const auto& p : places) {
            // Without a fresh ground the previous draw would still show.
            Fill(target, Ground);
            EXPECT_EQ(CBmpsDraw(set, target, slot, p[0], p[1]), 0);
            CheckTarget(p[0], p[1], slot == 0);
        }
}

TEST_F(BitmapDrawTest, SlotsWithoutABitmapDrawNothing) {
    for (int slot : {2, 3, 4, -1, 1000}) {
        EXPECT_EQ(CBmpsDraw(set, target, slot, 0, 0), -1) << slot;
        // A bitmap expected at (100, 100) lies off the 10 x 8 target, so this demands untouched
        // ground everywhere.
        CheckTarget(100, 100, true);
    }
    EXPECT_EQ(CBmpsDraw(nullptr, target, 0, 0, 0), -1);
    // A null target is no error when the slot holds a bitmap, whereas a null set is.
    EXPECT_EQ(CBmpsDraw(set, nullptr, 0, 0, 0), 0);
}

TEST_F(BitmapDrawTest, SetColorKeyKeysEveryFilledSlot) {
    // Slot 1 was loaded without a key and must now have one; the empty slots 2 and 3 are passed
    // over.
    EXPECT_EQ(CBmpsSetColorKey(set, 255, 0, 255), 0);
    EXPECT_EQ(CBmpsDraw(set, target, 1, 2, 1), 0);
    CheckTarget(2, 1, true);
}

TEST_F(VideoTest, ConvertGivesTheDisplayFormatAndKeepsTheKey) {
    TempDir dir;
    SavePatternBmp(dir.File("bmp/s.bmp"), 6, 4, true);
    dir.Write("list.txt", "0 s.bmp\n3 s.bmp nokey\n");
    CBmps* set = CBmpsInit(4);
    CBmpsLoadFromFile(set, dir.File("list.txt").c_str(), (dir.path + "/bmp/").c_str());
    // Loading alone keeps the file's 24 bits; the change to 16 comes from CBmpsConvert.
    ASSERT_EQ(set->surfaces[0]->format->BitsPerPixel, 24);
    EXPECT_EQ(CBmpsConvert(set), 0);
    EXPECT_EQ(set->surfaces[0]->format->BitsPerPixel, 16);
    EXPECT_EQ(set->surfaces[3]->format->BitsPerPixel, 16);
    EXPECT_EQ(set->surfaces[1], nullptr);

    SDL_Surface* target = SDL_CreateRGBSurface(SDL_SWSURFACE, 8, 8, 16, 0xF800, 0x07E0, 0x001F, 0);
    Fill(target, {0, 252, 0});
    CBmpsDraw(set, target, 0, 0, 0);
    // Drawn four rows down, so the two 4-row pictures do not overlap and each corner can be
    // checked on its own.
    CBmpsDraw(set, target, 3, 0, 4);
    EXPECT_EQ(PixelAt(target, 0, 0), (Rgb{0, 252, 0}));
    EXPECT_EQ(PixelAt(target, 1, 0), PatternColour(1, 0));
    EXPECT_EQ(PixelAt(target, 0, 4), As565(Magenta));
    SDL_FreeSurface(target);
    CBmpsFree(set);
}

TEST(BitmapSet, ConvertWithoutADisplayKeepsEveryBitmap) {
    TempDir dir;
    SavePatternBmp(dir.File("s.bmp"), 6, 4, true);
    CBmps* set = CBmpsInit(3);
    CBmpsLoad(set, dir.File("s.bmp").c_str(), 0);
    CBmpsLoad(set, dir.File("s.bmp").c_str(), 2);
    SDL_Surface* before = set->surfaces[0];
    testing::internal::CaptureStderr();
    // Each filled slot fails by itself and keeps its old surface. Two are filled, hence two
    // messages; the empty slot 1 gives none.
    EXPECT_EQ(CBmpsConvert(set), -1);
    EXPECT_EQ(testing::internal::GetCapturedStderr(),
              "ERROR:cant convert at CBmpsConvert\nERROR:cant convert at CBmpsConvert\n");
    EXPECT_EQ(set->surfaces[0], before);
    EXPECT_NE(set->surfaces[2], nullptr);
    CBmpsFree(set);
}

}  // namespace
