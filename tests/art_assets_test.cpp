// The art the build draws into the run folder, read through the game's own
// loaders: every slot the drawing code uses is filled at the size its
// drawing position implies, every list line names a file that is there, and
// the font has a glyph for every printable character.

#include "assets/bitmaps.h"
#include "assets/font.h"
#include "platform/display.h"
#include "settings/settings.h"

#include <fstream>
#include <map>
#include <sstream>

#include "platform_test_helpers.h"

namespace {

// How big a slot's picture must be: exactly w x h, or (when exact is false)
// at least 1 x 1 and at most w x h.
struct SlotSize {
    int slot;
    int w, h;
    bool exact;
    const char* what;
};

// The slots the drawing code draws, and the sizes that follow from where it draws them.
const SlotSize blockSlots[] = {
    {0, 96, 96, true, "colour 0 join tiles"},      {1, 96, 96, true, "colour 1 join tiles"},
    {2, 96, 96, true, "colour 2 join tiles"},      {3, 96, 96, true, "colour 3 join tiles"},
    {4, 96, 96, true, "checkpoint join tiles"},    {5, 24, 24, true, "hard block"},
    {6, 24, 24, true, "hard block, 1 hit"},        {7, 24, 24, true, "hard block, 2 hits"},
    {8, 24, 24, true, "hard block, 3 hits"},       {9, 24, 24, true, "hard block, 4 hits"},
    {20, 24, 24, true, "air capsule"},
};

const SlotSize charaSlots[] = {
    {50, 320, 240, true, "title picture"},
    {51, 320, 240, true, "score ranking page"},
    {53, 320, 240, true, "name entry frame"},
    {54, 320, 240, true, "time ranking page"},
    // At x 90 with a wobble of up to +10, rows 18 apart.
    {60, 220, 18, false, "menu: start"},
    {61, 220, 18, false, "menu: rankings"},
    {62, 220, 18, false, "menu: leave"},
    // Within the 154 pixels of the shaft right of x 31, above the bottom.
    {70, 154, 170, false, "game-over banner"},
    {72, 154, 170, false, "goal banner"},
    {100, 104, 240, true, "status panel"},
    {102, 216, 24, true, "strip behind the field"},
    {103, 50, 16, true, "air gauge"},
    {104, 24, 24, true, "vanish 1"}, {105, 24, 24, true, "vanish 2"}, {106, 24, 24, true, "vanish 3"},
    {107, 24, 24, true, "vanish 4"}, {108, 24, 24, true, "vanish 5"}, {109, 24, 24, true, "vanish 6"},
    // Notices on the shaft: at (58, 160) and (33, 25), inside the 216 pixels of the field.
    {110, 158, 80, false, "20 air lost"},
    {111, 183, 215, false, "low air"},
    // Signs at field x 33 over the checkpoint rows, inside the shaft.
    {120, 183, 120, false, "sign 100 m"}, {121, 183, 120, false, "sign 200 m"},
    {122, 183, 120, false, "sign 300 m"}, {123, 183, 120, false, "sign 400 m"},
    {124, 183, 120, false, "sign 500 m"}, {125, 183, 120, false, "sign 600 m"},
    {126, 183, 120, false, "sign 700 m"}, {127, 183, 120, false, "sign 800 m"},
    {128, 183, 120, false, "sign 900 m"}, {129, 183, 120, false, "sign 1000 m"},
};

// Every pose is drawn at (playerX - 6, 90) around the 24 x 24 cell.
const int playerSlots[] = {10, 11, 12, 15, 16, 17, 18, 20, 21, 22, 25, 26, 27, 28, 30, 31, 32, 33, 34,
                           35, 36, 37, 38, 40, 41, 42, 43, 44, 45, 46, 47, 48, 100, 101, 110, 111};

// Pictures drawn as full backgrounds: a transparent colour would leave holes.
const int opaqueCharaSlots[] = {52, 100, 102, 103};

struct ListLine {
    int slot;
    std::string file;
    bool opaque;  // a third word
};

// The lines of a list as the loader reads them: "#" in the first column or an
// empty line is skipped, words are split at blanks, tabs and "#".
std::vector<ListLine> ReadList(const std::string& path) {
    std::vector<ListLine> lines;
    std::ifstream in(path);
    std::string line;
    while (std::getline(in, line)) {
        if (line.empty() || line[0] == '#' || line[0] == '\r') continue;
        for (char& c : line)
            if (c == '#' || c == '\t' || c == '\r') c = ' ';
        std::istringstream words(line);
        std::string slot, file, third;
        if (!(words >> slot >> file)) continue;
        lines.push_back({atoi(slot.c_str()), file, static_cast<bool>(words >> third)});
    }
    return lines;
}

bool HasColourKey(SDL_Surface* s) { return (s->flags & SDL_SRCCOLORKEY) != 0; }

class ArtAssetsTest : public VideoTest {
protected:
    std::string err;
    void SetUp() override {
        VideoTest::SetUp();
        ResetSettings();
        ASSERT_TRUE(std::filesystem::exists(std::string(DELVO_RUN_DIR) + "/data/bmp/blockbg.txt"))
            << "the art generator has not filled " << DELVO_RUN_DIR;
    }
    // Loads one list as LoadAssets does, from inside the run folder.
    CBmps* Load(const char* list, const char* prefix) {
        InFolder in(DELVO_RUN_DIR);
        CBmps* set = CBmpsInit(256);
        testing::internal::CaptureStderr();
        EXPECT_EQ(CBmpsLoadFromFile(set, list, prefix), 0) << list;
        err += testing::internal::GetCapturedStderr();
        return set;
    }
    static void ExpectSizes(CBmps* set, const SlotSize* slots, size_t count) {
        for (size_t i = 0; i < count; ++i) {
            const SlotSize& s = slots[i];
            SCOPED_TRACE(s.what);
            SDL_Surface* bitmap = set->surfaces[s.slot];
            ASSERT_NE(bitmap, nullptr) << "slot " << s.slot << " is empty";
            if (s.exact) {
                EXPECT_EQ(bitmap->w, s.w) << "slot " << s.slot;
                EXPECT_EQ(bitmap->h, s.h) << "slot " << s.slot;
            } else {
                EXPECT_GE(bitmap->w, 1);
                EXPECT_GE(bitmap->h, 1);
                EXPECT_LE(bitmap->w, s.w) << "slot " << s.slot;
                EXPECT_LE(bitmap->h, s.h) << "slot " << s.slot;
            }
        }
    }
};

TEST_F(ArtAssetsTest, EverySlotTheGameDrawsIsFilledAtItsSize) {
    CBmps* blocks = Load("./data/bmp/blockbg.txt", settings.bitmapsDir);
    CBmps* chara = Load("./data/bmp/charabg.txt", settings.bitmapsDir);
    CBmps* other = Load("./data/bmp/otherbg.txt", settings.bitmapsDir);
    CBmps* player = Load((std::string(settings.playerDir) + "player.txt").c_str(), settings.playerDir);
    EXPECT_EQ(err, "") << "every listed bitmap loads";

    ExpectSizes(blocks, blockSlots, std::size(blockSlots));
    ExpectSizes(chara, charaSlots, std::size(charaSlots));
    for (int slot : playerSlots) {
        SCOPED_TRACE(slot);
        SDL_Surface* pose = player->surfaces[slot];
        ASSERT_NE(pose, nullptr) << "player slot " << slot << " is empty";
        EXPECT_EQ(pose->w, 36);
        EXPECT_EQ(pose->h, 36);
        EXPECT_TRUE(HasColourKey(pose));
    }

    // The title background tile is a small square that the scroll wraps.
    SDL_Surface* tile = chara->surfaces[52];
    ASSERT_NE(tile, nullptr);
    EXPECT_EQ(tile->w, tile->h);
    EXPECT_GE(tile->w, 8);
    EXPECT_LE(tile->w, 120);
    for (int slot : opaqueCharaSlots) {
        SCOPED_TRACE(slot);
        ASSERT_NE(chara->surfaces[slot], nullptr);
        EXPECT_FALSE(HasColourKey(chara->surfaces[slot]));
    }
    // Sprites over the field and the pages over the title background show it through.
    for (int slot : {50, 51, 53, 54, 70, 110, 111, 120})
        EXPECT_TRUE(HasColourKey(chara->surfaces[slot])) << slot;
    EXPECT_TRUE(HasColourKey(blocks->surfaces[0]));

    // Nothing is drawn from the spare set.
    for (int slot = 0; slot < other->nums; ++slot) EXPECT_EQ(other->surfaces[slot], nullptr) << slot;

    for (CBmps* set : {blocks, chara, other, player}) CBmpsFree(set);
}

TEST_F(ArtAssetsTest, PausePictureFitsOverTheDimmedGame) {
    InFolder in(DELVO_RUN_DIR);
    CBmps* pause = CBmpsInit(1);
    testing::internal::CaptureStderr();
    EXPECT_EQ(CBmpsLoadNext(pause, "./data/bmp/pause.bmp"), 0);
    EXPECT_EQ(testing::internal::GetCapturedStderr(), "");
    SDL_Surface* picture = pause->surfaces[0];
    ASSERT_NE(picture, nullptr);
    // Drawn at (85, 99) over the whole dimmed screen.
    EXPECT_LE(85 + picture->w, ScreenWidth);
    EXPECT_LE(99 + picture->h, ScreenHeight);
    CBmpsFree(pause);
}

TEST_F(ArtAssetsTest, EveryListLineNamesAFileThatIsThere) {
    const std::string run = DELVO_RUN_DIR;
    struct {
        std::string list, folder;
        size_t atLeast;  // lines it must hold
    } lists[] = {
        {"/data/bmp/blockbg.txt", settings.bitmapsDir, std::size(blockSlots)},
        {"/data/bmp/charabg.txt", settings.bitmapsDir, std::size(charaSlots) + 1},
        {"/data/bmp/otherbg.txt", settings.bitmapsDir, 0},
        {"/" + std::string(settings.playerDir) + "player.txt", settings.playerDir, std::size(playerSlots)},
    };
    for (auto& l : lists) {
        SCOPED_TRACE(l.list);
        ASSERT_TRUE(std::filesystem::exists(run + l.list));
        std::vector<ListLine> lines = ReadList(run + l.list);
        EXPECT_GE(lines.size(), l.atLeast);
        std::map<int, int> seen;
        for (const ListLine& line : lines) {
            SCOPED_TRACE(line.file);
            EXPECT_GE(line.slot, 0);
            EXPECT_LT(line.slot, 256);
            EXPECT_EQ(++seen[line.slot], 1) << "slot " << line.slot << " listed twice";
            EXPECT_TRUE(std::filesystem::is_regular_file(run + "/" + l.folder + line.file));
        }
    }
    EXPECT_TRUE(std::filesystem::is_regular_file(run + "/data/bmp/engrave8.bmp"));
    EXPECT_TRUE(std::filesystem::is_regular_file(run + "/data/bmp/pause.bmp"));
}

TEST_F(ArtAssetsTest, FontHasTheLayoutOfTheGlyphTableAndAGlyphForEveryPrintableCharacter) {
    InFolder in(DELVO_RUN_DIR);
    testing::internal::CaptureStdout();
    testing::internal::CaptureStderr();
    Cffont* f = CffontInit("./data/bmp/engrave8.bmp", 8, 8, 255, 0, 255);
    std::string out = testing::internal::GetCapturedStdout();
    EXPECT_EQ(testing::internal::GetCapturedStderr(), "");
    ASSERT_NE(f, nullptr);
    // 32 glyphs to a column, three columns for codes 33 to 127.
    EXPECT_EQ(out, "8,8,24,256\n");
    EXPECT_EQ(f->surface->w, 24);
    EXPECT_EQ(f->surface->h, 256);
    ASSERT_TRUE(HasColourKey(f->surface));
    const Uint32 key = f->surface->format->colorkey;

    for (int code = 33; code <= 126; ++code) {
        SCOPED_TRACE(code);
        const SDL_Rect& g = f->glyphs[code];
        const int cell = code - 33;
        EXPECT_EQ(g.x, (cell / 32) * 8);
        EXPECT_EQ(g.y, (cell % 32) * 8);
        ASSERT_LE(g.x + g.w, f->surface->w);
        ASSERT_LE(g.y + g.h, f->surface->h);
        int ink = 0;
        SDL_LockSurface(f->surface);
        for (int y = g.y; y < g.y + g.h; ++y)
            for (int x = g.x; x < g.x + g.w; ++x) ink += RawPixel(f->surface, x, y) != key;
        SDL_UnlockSurface(f->surface);
        EXPECT_GT(ink, 0) << "blank glyph for '" << static_cast<char>(code) << "'";
        // A glyph is a character, not a filled box: some of its cell shows through.
        EXPECT_LT(ink, g.w * g.h) << "glyph for '" << static_cast<char>(code) << "' has no transparent pixel";
    }
    CffontFree(f);
}

TEST_F(ArtAssetsTest, DesktopLettersReachBelowTheLine) {
    // g, j, p, q and y hang below the baseline in the desktop's font, so a g
    // is no 9; the handheld's font keeps them within its seven rows.
    InFolder in(DELVO_RUN_DIR);
    testing::internal::CaptureStdout();
    Cffont* f = CffontInit("./data/bmp/engrave8.bmp", 8, 8, 255, 0, 255);
    testing::internal::GetCapturedStdout();
    ASSERT_NE(f, nullptr);
    const Uint32 key = f->surface->format->colorkey;
    SDL_LockSurface(f->surface);
    // Light ink in a glyph's row (0..7); the drop shadow is dark.
    auto inkInRow = [&](int code, int row) {
        const SDL_Rect& g = f->glyphs[code];
        for (int x = 0; x < 8; ++x) {
            const Uint32 p = RawPixel(f->surface, g.x + x, g.y + row);
            if (p == key) continue;
            Uint8 r, gr, b;
            SDL_GetRGB(p, f->surface->format, &r, &gr, &b);
            if (r + gr + b > 300) return true;
        }
        return false;
    };
    for (char c : std::string("gjpqy")) {
        SCOPED_TRACE(c);
        EXPECT_EQ(inkInRow(c, 7), DesktopBuild);
    }
    // On the desktop the small letters' tops all stand at one height, row 2.
    for (char c : std::string("gpqyaceo")) {
        SCOPED_TRACE(c);
        EXPECT_TRUE(inkInRow(c, 2));
        if (DesktopBuild) {
            EXPECT_FALSE(inkInRow(c, 1));
        }
    }
    // Everything else keeps to seven rows, the shadow under them.
    for (int code = 33; code <= 126; ++code) {
        if (!strchr("gjpqy", code)) {
            EXPECT_FALSE(inkInRow(code, 7)) << static_cast<char>(code);
        }
    }
    SDL_UnlockSurface(f->surface);
    CffontFree(f);
}

}  // namespace

// The pictures are written in the screen's own 16-bit 5-6-5 format, so a
// blit copies their pixels instead of converting each one every frame. The
// files are plain BMPs any reader takes: the 40-byte header with BI_BITFIELDS
// and its three masks.
TEST_F(ArtAssetsTest, PicturesAreInTheScreensFormatWithAnExactKey) {
    CBmps* chara = Load("./data/bmp/charabg.txt", settings.bitmapsDir);
    CBmps* blocks = Load("./data/bmp/blockbg.txt", settings.bitmapsDir);
    CBmps* player = Load((std::string(settings.playerDir) + "player.txt").c_str(), settings.playerDir);
    for (CBmps* set : {chara, blocks, player})
        for (int slot = 0; slot < set->nums; ++slot) {
            SDL_Surface* s = set->surfaces[slot];
            if (!s) continue;
            SCOPED_TRACE(slot);
            EXPECT_EQ(s->format->BitsPerPixel, 16);
            EXPECT_EQ(s->format->Rmask, 0xF800u);
            EXPECT_EQ(s->format->Gmask, 0x07E0u);
            EXPECT_EQ(s->format->Bmask, 0x001Fu);
            if (HasColourKey(s)) {
                EXPECT_EQ(s->format->colorkey, 0xF81Fu);
            }
        }
    for (CBmps* set : {chara, blocks, player}) CBmpsFree(set);

    std::ifstream file(std::string(DELVO_RUN_DIR) + "/data/bmp/panel.bmp", std::ios::binary);
    unsigned char head[66] = {};
    ASSERT_TRUE(file.read(reinterpret_cast<char*>(head), sizeof head));
    auto le = [&](int at, int bytes) {
        uint32_t v = 0;
        for (int i = bytes - 1; i >= 0; --i) v = v << 8 | head[at + i];
        return v;
    };
    EXPECT_EQ(head[0], 'B');
    EXPECT_EQ(head[1], 'M');
    EXPECT_EQ(le(10, 4), 66u);  // pixels after the headers and the masks
    EXPECT_EQ(le(14, 4), 40u);  // BITMAPINFOHEADER
    EXPECT_EQ(le(18, 4), 104u);
    EXPECT_EQ(le(22, 4), 240u);
    EXPECT_EQ(le(26, 2), 1u);
    EXPECT_EQ(le(28, 2), 16u);
    EXPECT_EQ(le(30, 4), 3u);  // BI_BITFIELDS
    EXPECT_EQ(le(34, 4), 104u * 2 * 240);
    EXPECT_EQ(le(54, 4), 0xF800u);
    EXPECT_EQ(le(58, 4), 0x07E0u);
    EXPECT_EQ(le(62, 4), 0x001Fu);
}
