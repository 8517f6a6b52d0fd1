// The art the build draws into the run folder, read through the game's own
// loaders: every slot the drawing code uses is filled at the size its
// drawing position implies, every list line names a file that is there, and
// the font has a glyph for every printable character.

#include "assets/bitmaps.h"
#include "assets/font.h"
#include "assets/slots.h"
#include "field/game_state.h"
#include "field/play_state.h"
#include "platform/display.h"
#include "render/field_view.h"
#include "settings/settings.h"

#include <fstream>
#include <map>
#include <set>
#include <sstream>

#include "platform_test_helpers.h"

namespace {

// The slots of one set in the sprite table.
std::vector<SpriteSlot> SlotsOf(SpriteSet set) {
    std::vector<SpriteSlot> slots;
    for (const SpriteSlot& s : SpriteSlots)
        if (s.set == set) slots.push_back(s);
    return slots;
}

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

bool HasColourKey(SDL_Surface* s) {
    return (s->flags & SDL_SRCCOLORKEY) != 0;
}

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
    // Every slot of the set in the table is filled at its size, transparent unless opaque.
    static void ExpectSlots(CBmps* set, SpriteSet which) {
        for (const SpriteSlot& s : SlotsOf(which)) {
            SCOPED_TRACE(s.what);
            SDL_Surface* bitmap = set->surfaces[s.slot];
            ASSERT_NE(bitmap, nullptr) << "slot " << s.slot << " is empty";
            EXPECT_GE(bitmap->w, s.minWidth) << "slot " << s.slot;
            EXPECT_GE(bitmap->h, s.minHeight) << "slot " << s.slot;
            EXPECT_LE(bitmap->w, s.maxWidth) << "slot " << s.slot;
            EXPECT_LE(bitmap->h, s.maxHeight) << "slot " << s.slot;
            EXPECT_EQ(HasColourKey(bitmap), !s.opaque) << "slot " << s.slot;
        }
    }
};

TEST_F(ArtAssetsTest, EverySlotTheGameDrawsIsFilledAtItsSize) {
    CBmps* blocks = Load("./data/bmp/blockbg.txt", settings.bitmapsDir);
    CBmps* chara = Load("./data/bmp/charabg.txt", settings.bitmapsDir);
    CBmps* other = Load("./data/bmp/otherbg.txt", settings.bitmapsDir);
    CBmps* player = Load((std::string(settings.playerDir) + "player.txt").c_str(), settings.playerDir);
    EXPECT_EQ(err, "") << "every listed bitmap loads";

    ExpectSlots(blocks, SpriteSetBlock);
    ExpectSlots(chara, SpriteSetChara);
    ExpectSlots(player, SpriteSetPlayer);

    // The title background tile is a small square that the scroll wraps.
    SDL_Surface* tile = chara->surfaces[TitleTileSlot];
    ASSERT_NE(tile, nullptr);
    EXPECT_EQ(tile->w, tile->h);
    EXPECT_GE(tile->w, 8);
    EXPECT_LE(tile->w, 120);
    for (int slot : {TitleTileSlot, PanelSlot, ShaftStripSlot, GaugeSlot}) {
        SCOPED_TRACE(slot);
        ASSERT_NE(chara->surfaces[slot], nullptr);
        EXPECT_FALSE(HasColourKey(chara->surfaces[slot]));
    }
    // Sprites over the field and the pages over the title background show it through.
    for (int slot : {TitlePictureSlot, ScorePageSlot, NameFrameSlot, TimePageSlot, GameOverBannerSlot,
                     AirLossSlot, LowAirSlot, CheckpointSignSlot})
        EXPECT_TRUE(HasColourKey(chara->surfaces[slot])) << slot;
    EXPECT_TRUE(HasColourKey(blocks->surfaces[FirstJoinSheetSlot]));

    // Nothing is drawn from the spare set.
    for (int slot = 0; slot < other->nums; ++slot) EXPECT_EQ(other->surfaces[slot], nullptr) << slot;

    for (CBmps* set : {blocks, chara, other, player}) CBmpsFree(set);
}

// Every pose the player's drawing can pick, and every bump the rules can
// give, has its slot in the table: the art generator draws no more than that.
TEST(SpriteTable, EveryPoseThePlayerCanShowHasASlot) {
    auto inTable = [](int slot) {
        for (const SpriteSlot& s : SlotsOf(SpriteSetPlayer))
            if (s.slot == slot) return true;
        return false;
    };
    const PlayState saved = playState;
    std::set<int> shown;
    for (int facing : {FacingDown, FacingUp, FacingLeft, FacingRight})
        for (int walkFrames = 0; walkFrames <= 8; ++walkFrames)
            for (int digAnim = 0; digAnim <= 8; ++digAnim)
                for (int fallFrames : {0, 20, 21, 26, 27, 32})
                    for (int gameOverFrames : {-1, 0, 30, 31}) {
                        playState = PlayState{};
                        playState.facing = facing;
                        playState.walkFrames = walkFrames;
                        playState.digAnim = digAnim;
                        playState.fallFrames = fallFrames;
                        playState.gameOver = gameOverFrames >= 0;
                        playState.gameOverFrames = gameOverFrames;
                        shown.insert(PlayerSpriteSlot(game));
                    }
    playState = saved;
    for (int slot : shown) EXPECT_TRUE(inTable(slot)) << "pose " << slot;
    for (int slot : {StunRightBehindSlot, StunRightFrontSlot, StunLeftBehindSlot, StunLeftFrontSlot})
        EXPECT_TRUE(inTable(slot)) << "bump " << slot;
    // And the table holds nothing the game never shows.
    EXPECT_EQ(shown.size() + 4, SlotsOf(SpriteSetPlayer).size());
}

TEST_F(ArtAssetsTest, PausePictureFitsOverTheDimmedGame) {
    InFolder in(DELVO_RUN_DIR);
    CBmps* pause = CBmpsInit(1);
    testing::internal::CaptureStderr();
    EXPECT_EQ(CBmpsLoadNext(pause, "./data/bmp/pause.bmp"), 0);
    EXPECT_EQ(testing::internal::GetCapturedStderr(), "");
    ExpectSlots(pause, SpriteSetPause);
    SDL_Surface* picture = pause->surfaces[PausePictureSlot];
    ASSERT_NE(picture, nullptr);
    // Drawn at (85, 99) over the whole dimmed screen.
    EXPECT_LE(85 + picture->w, ScreenWidth);
    EXPECT_LE(99 + picture->h, ScreenHeight);
    CBmpsFree(pause);
}

// The six choices, wobbling as far as they go either way, stay on the box
// the title picture draws for them: none reaches its rim or the screen's
// edge, and none covers the next line.
TEST_F(ArtAssetsTest, MenuChoicesStayOnTheirBoxAtEveryWobble) {
    CBmps* chara = Load("./data/bmp/charabg.txt", "./data/bmp/");
    SDL_Surface* title = chara->surfaces[TitlePictureSlot];
    ASSERT_NE(title, nullptr);
    // The box's face, where the first choice's picture starts.
    const Rgb face = PixelAt(title, TitleChoiceX - 6, TitleFirstChoiceY);
    for (int choice = 0; choice < ChoiceCount; ++choice) {
        SCOPED_TRACE(choice);
        SDL_Surface* picture = chara->surfaces[FirstChoiceSlot + choice];
        ASSERT_NE(picture, nullptr);
        EXPECT_LE(picture->h, TitleChoiceSpacing);
        const int y0 = TitleFirstChoiceY + TitleChoiceSpacing * choice, y1 = y0 + picture->h - 1;
        for (int wobble : {-10, 10}) {
            const int x0 = TitleChoiceX + wobble, x1 = x0 + picture->w - 1;
            ASSERT_LT(x1, ScreenWidth);
            ASSERT_LT(y1, ScreenHeight);
            for (int y : {y0, y1})
                for (int x : {x0, x1}) EXPECT_EQ(PixelAt(title, x, y), face) << x << "," << y;
        }
    }
    CBmpsFree(chara);
}

TEST_F(ArtAssetsTest, EveryListLineNamesAFileThatIsThere) {
    const std::string run = DELVO_RUN_DIR;
    struct {
        std::string list, folder;
        std::vector<SpriteSlot> slots;  // the table's slots it must list
    } lists[] = {
        {"/data/bmp/blockbg.txt", settings.bitmapsDir, SlotsOf(SpriteSetBlock)},
        {"/data/bmp/charabg.txt", settings.bitmapsDir, SlotsOf(SpriteSetChara)},
        {"/data/bmp/otherbg.txt", settings.bitmapsDir, {}},
        {"/" + std::string(settings.playerDir) + "player.txt", settings.playerDir, SlotsOf(SpriteSetPlayer)},
    };
    for (auto& l : lists) {
        SCOPED_TRACE(l.list);
        ASSERT_TRUE(std::filesystem::exists(run + l.list));
        std::vector<ListLine> lines = ReadList(run + l.list);
        EXPECT_GE(lines.size(), l.slots.size());
        std::map<int, int> seen;
        for (const ListLine& line : lines) {
            SCOPED_TRACE(line.file);
            EXPECT_GE(line.slot, 0);
            EXPECT_LT(line.slot, 256);
            EXPECT_EQ(++seen[line.slot], 1) << "slot " << line.slot << " listed twice";
            EXPECT_TRUE(std::filesystem::is_regular_file(run + "/" + l.folder + line.file));
        }
        // Each slot holds the table's picture, not one of its neighbours'.
        for (const SpriteSlot& slot : l.slots) {
            bool listed = false;
            for (const ListLine& line : lines)
                if (line.slot == slot.slot) {
                    listed = true;
                    EXPECT_EQ(line.file, slot.file) << "slot " << slot.slot;
                    EXPECT_EQ(line.opaque, slot.opaque) << "slot " << slot.slot;
                }
            EXPECT_TRUE(listed) << slot.what;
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
