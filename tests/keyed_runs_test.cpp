// Keyed pictures drawn by their runs: whatever the picture, the part, the
// place and the target's clip rectangle, the target ends up exactly as
// SDL_UpperBlit leaves it.

#include "platform/keyed_runs.h"

#include "assets/bitmaps.h"
#include "assets/font.h"
#include "platform/display.h"

#include "platform_test_helpers.h"

#include <cstring>
#include <random>

namespace {

constexpr Uint16 Key565 = 0xF81F;  // magenta in 5-6-5

// A 16-bit keyed picture: each pixel the key with the given chance, else a
// colour of its own.
SDL_Surface* KeyedPicture(int w, int h, std::mt19937& random, int keyPercent) {
    SDL_Surface* s = CreateWorkSurface(w, h);
    for (int y = 0; y < h; ++y) {
        Uint16* row = reinterpret_cast<Uint16*>(static_cast<Uint8*>(s->pixels) + y * s->pitch);
        for (int x = 0; x < w; ++x) {
            const bool key = static_cast<int>(random() % 100) < keyPercent;
            row[x] = key ? Key565 : static_cast<Uint16>(random() % 0xF81F);
        }
    }
    SDL_SetColorKey(s, SDL_SRCCOLORKEY, Key565);
    return s;
}

// A target filled with a pattern of its own, so that any pixel drawn shows.
SDL_Surface* PatternedTarget(int w, int h) {
    SDL_Surface* s = CreateWorkSurface(w, h);
    for (int y = 0; y < h; ++y) {
        Uint16* row = reinterpret_cast<Uint16*>(static_cast<Uint8*>(s->pixels) + y * s->pitch);
        for (int x = 0; x < w; ++x) row[x] = static_cast<Uint16>(x * 31 + y * 977);
    }
    return s;
}

bool SamePixels(const SDL_Surface* a, const SDL_Surface* b) {
    for (int y = 0; y < a->h; ++y)
        if (memcmp(static_cast<const Uint8*>(a->pixels) + y * a->pitch,
                   static_cast<const Uint8*>(b->pixels) + y * b->pitch, a->w * 2) != 0)
            return false;
    return true;
}

struct Draw {
    bool whole;
    SDL_Rect part;
    int x, y;
    SDL_Rect clip;
};

// Draws once with SDL and once by the runs onto two copies of one target and
// compares them.
// A target as wide as the screen has the pitch small pictures' runs are
// made for, so their whole draws go by those.
void ExpectSameAsSdl(SDL_Surface* picture, const KeyedRuns* runs, const Draw& d, const char* what,
                     int targetWidth = 60) {
    SDL_Surface* bySdl = PatternedTarget(targetWidth, 50);
    SDL_Surface* byRuns = PatternedTarget(targetWidth, 50);
    SDL_SetClipRect(bySdl, &d.clip);
    SDL_SetClipRect(byRuns, &d.clip);
    SDL_Rect part = d.part;
    SDL_Rect where = {ClampPosition(d.x), ClampPosition(d.y), 0, 0};
    SDL_UpperBlit(picture, d.whole ? nullptr : &part, bySdl, &where);
    BlitKeyedRuns(runs, picture, d.whole ? nullptr : &d.part, byRuns, d.x, d.y);
    EXPECT_TRUE(SamePixels(bySdl, byRuns))
        << what << ": picture " << picture->w << "x" << picture->h << (d.whole ? " whole" : " part ")
        << d.part.x << "," << d.part.y << " " << d.part.w << "x" << d.part.h << " at " << d.x << "," << d.y
        << " clip " << d.clip.x << "," << d.clip.y << " " << d.clip.w << "x" << d.clip.h << " on "
        << targetWidth << " wide";
    SDL_FreeSurface(bySdl);
    SDL_FreeSurface(byRuns);
}

TEST(KeyedRuns, DrawExactlyAsSdlDoes) {
    std::mt19937 random(20261219);
    struct Kind {
        int w, h, keyPercent;
    };
    // A block's sheet, solid, all key, one pixel, one column, a wide strip,
    // a glyph sheet that is mostly key, long solid rows and long rows with a
    // few holes (runs of every length, cut anywhere by the parts).
    const Kind kinds[] = {{96, 96, 20}, {24, 24, 0},  {24, 24, 100}, {1, 1, 0},  {1, 30, 40},
                          {70, 3, 50},  {64, 16, 80}, {100, 5, 0},   {100, 6, 3}};
    for (const Kind& k : kinds) {
        SDL_Surface* picture = KeyedPicture(k.w, k.h, random, k.keyPercent);
        KeyedRuns* runs = MakeKeyedRuns(picture);
        ASSERT_NE(runs, nullptr);
        for (int i = 0; i < 300; ++i) {
            Draw d;
            d.whole = random() % 3 == 0;
            auto span = [&](int n) { return static_cast<int>(random() % (n + 20)) - 10; };
            d.part = {static_cast<Sint16>(span(k.w)), static_cast<Sint16>(span(k.h)),
                      static_cast<Uint16>(random() % (k.w + 10)), static_cast<Uint16>(random() % (k.h + 10))};
            d.x = static_cast<int>(random() % 160) - 80;
            d.y = static_cast<int>(random() % 140) - 70;
            d.clip = random() % 2
                         ? SDL_Rect{0, 0, 60, 50}
                         : SDL_Rect{static_cast<Sint16>(random() % 30), static_cast<Sint16>(random() % 25),
                                    static_cast<Uint16>(random() % 40), static_cast<Uint16>(random() % 35)};
            ExpectSameAsSdl(picture, runs, d, "random draw", i % 2 ? ScreenWidth : 60);
        }
        FreeKeyedRuns(runs);
        SDL_FreeSurface(picture);
    }
}

TEST(KeyedRuns, FarPlacesAndEmptyPartsDrawNothing) {
    std::mt19937 random(7);
    SDL_Surface* picture = KeyedPicture(24, 24, random, 10);
    KeyedRuns* runs = MakeKeyedRuns(picture);
    const SDL_Rect full = {0, 0, 60, 50};
    const Draw draws[] = {
        {true, {0, 0, 0, 0}, -40000, 3, full},   {true, {0, 0, 0, 0}, 40000, 40000, full},
        {true, {0, 0, 0, 0}, 60, 0, full},       {true, {0, 0, 0, 0}, -24, -24, full},
        {false, {0, 0, 0, 0}, 5, 5, full},       {false, {30, 0, 5, 5}, 5, 5, full},
        {false, {-30, -30, 20, 20}, 5, 5, full}, {true, {0, 0, 0, 0}, 5, 5, {10, 10, 0, 0}},
        {false, {-3, -2, 24, 24}, -1, -1, full}, {false, {20, 20, 200, 200}, 59, 49, full},
    };
    for (const Draw& d : draws)
        for (int width : {60, ScreenWidth}) ExpectSameAsSdl(picture, runs, d, "edge draw", width);
    FreeKeyedRuns(runs);
    SDL_FreeSurface(picture);
}

TEST(KeyedRuns, OnlyForSixteenBitKeyedPicturesWithoutAlpha) {
    std::mt19937 random(3);
    EXPECT_EQ(MakeKeyedRuns(nullptr), nullptr);

    SDL_Surface* unkeyed = CreateWorkSurface(8, 8);
    EXPECT_EQ(MakeKeyedRuns(unkeyed), nullptr);
    SDL_FreeSurface(unkeyed);

    SDL_Surface* deep = MakeSurface24(8, 8);  // an artist's own 24-bit picture
    SDL_SetColorKey(deep, SDL_SRCCOLORKEY, SDL_MapRGB(deep->format, 255, 0, 255));
    EXPECT_EQ(MakeKeyedRuns(deep), nullptr);
    SDL_FreeSurface(deep);

    SDL_Surface* blended = KeyedPicture(8, 8, random, 30);
    SDL_SetAlpha(blended, SDL_SRCALPHA, 128);
    EXPECT_EQ(MakeKeyedRuns(blended), nullptr);
    SDL_FreeSurface(blended);
}

// Runs that no longer fit the picture or the target leave the drawing to SDL.
TEST(KeyedRuns, ThatNoLongerFitDrawThroughSdl) {
    std::mt19937 random(11);
    const SDL_Rect full = {0, 0, 60, 50};
    const Draw d = {true, {0, 0, 0, 0}, 3, 4, full};

    SDL_Surface* picture = KeyedPicture(24, 24, random, 30);
    KeyedRuns* runs = MakeKeyedRuns(picture);
    SDL_SetColorKey(picture, SDL_SRCCOLORKEY, 0x0000);  // another key since
    ExpectSameAsSdl(picture, runs, d, "new key");
    SDL_SetColorKey(picture, 0, 0);  // no key at all
    ExpectSameAsSdl(picture, runs, d, "key taken off");
    SDL_SetColorKey(picture, SDL_SRCCOLORKEY, Key565);
    SDL_SetAlpha(picture, SDL_SRCALPHA, 100);
    ExpectSameAsSdl(picture, runs, d, "alpha set");

    SDL_Surface* other = KeyedPicture(24, 24, random, 30);
    SDL_SetAlpha(picture, 0, 255);
    ExpectSameAsSdl(other, runs, d, "another picture's runs");
    ExpectSameAsSdl(other, nullptr, d, "no runs");

    // A 32-bit target: SDL converts, the runs cannot.
    SDL_Surface* wide = SDL_CreateRGBSurface(SDL_SWSURFACE, 40, 40, 32, 0xFF0000, 0xFF00, 0xFF, 0);
    SDL_Surface* wideToo = SDL_CreateRGBSurface(SDL_SWSURFACE, 40, 40, 32, 0xFF0000, 0xFF00, 0xFF, 0);
    SDL_Rect where = {3, 4, 0, 0};
    SDL_UpperBlit(picture, nullptr, wide, &where);
    BlitKeyedRuns(runs, picture, nullptr, wideToo, 3, 4);
    EXPECT_EQ(memcmp(wide->pixels, wideToo->pixels, wide->pitch * 40), 0);

    BlitKeyedRuns(runs, nullptr, nullptr, wide, 0, 0);
    BlitKeyedRuns(runs, picture, nullptr, nullptr, 0, 0);
    SDL_FreeSurface(wide);
    SDL_FreeSurface(wideToo);
    SDL_FreeSurface(other);
    FreeKeyedRuns(runs);
    SDL_FreeSurface(picture);
}

// A slot's runs go when its picture is replaced, so a new picture never
// draws by the old one's runs.
TEST(KeyedRuns, GoWithTheSlotsPicture) {
    std::mt19937 random(5);
    TempDir dir;
    const std::string path = dir.path + "/b.bmp";
    SavePatternBmp(path, 6, 6, true);
    CBmps* set = CBmpsInit(2);
    set->surfaces[0] = KeyedPicture(24, 24, random, 30);
    CBmpsMakeRuns(set);
    ASSERT_NE(CBmpsRuns(set, 0), nullptr);
    EXPECT_EQ(CBmpsRuns(set, 1), nullptr);
    EXPECT_EQ(CBmpsRuns(set, -1), nullptr);
    EXPECT_EQ(CBmpsRuns(set, 2), nullptr);
    ASSERT_EQ(CBmpsLoad(set, path.c_str(), 0), 0);
    EXPECT_EQ(CBmpsRuns(set, 0), nullptr);
    CBmpsFree(set);
}

}  // namespace

// Runs of one part of a picture (a glyph of a font): a part drawn within it
// goes by those runs, any other through SDL, and either way the target is
// what SDL_UpperBlit leaves.
TEST(KeyedRuns, OfAPartDrawAnyPartAsSdlDoes) {
    std::mt19937 random(404);
    SDL_Surface* picture = KeyedPicture(64, 40, random, 30);
    const SDL_Rect parts[] = {{8, 8, 8, 8}, {0, 0, 64, 40}, {56, 32, 8, 8}, {0, 17, 64, 1}, {13, 0, 1, 40}};
    for (const SDL_Rect& within : parts) {
        KeyedRuns* runs = MakeKeyedRunsWithin(picture, within);
        ASSERT_NE(runs, nullptr);
        for (int i = 0; i < 300; ++i) {
            Draw d;
            d.whole = random() % 5 == 0;
            // Mostly parts inside the runs' own, some across or beyond it.
            if (random() % 3) {
                const int w = 1 + static_cast<int>(random() % within.w),
                          h = 1 + static_cast<int>(random() % within.h);
                d.part = {static_cast<Sint16>(within.x + random() % (within.w - w + 1)),
                          static_cast<Sint16>(within.y + random() % (within.h - h + 1)),
                          static_cast<Uint16>(w), static_cast<Uint16>(h)};
            } else {
                d.part = {static_cast<Sint16>(static_cast<int>(random() % 80) - 8),
                          static_cast<Sint16>(static_cast<int>(random() % 50) - 5),
                          static_cast<Uint16>(random() % 40), static_cast<Uint16>(random() % 30)};
            }
            d.x = static_cast<int>(random() % 90) - 20;
            d.y = static_cast<int>(random() % 70) - 15;
            d.clip = random() % 2 ? SDL_Rect{0, 0, 60, 50} : SDL_Rect{5, 4, 40, 30};
            ExpectSameAsSdl(picture, runs, d, "part's runs", i % 2 ? ScreenWidth : 60);
        }
        FreeKeyedRuns(runs);
    }
    EXPECT_EQ(MakeKeyedRunsWithin(picture, SDL_Rect{60, 0, 8, 8}), nullptr);  // out of the picture
    EXPECT_EQ(MakeKeyedRunsWithin(picture, SDL_Rect{0, 0, 0, 8}), nullptr);
    SDL_FreeSurface(picture);
}
