#pragma once
// Fixtures shared by the platform, assets, input, pacing and start-up tests:
// a temporary folder, BMP files made on the spot, pixel reading and a
// scripted pacer clock.

#include "frame/pacing.h"
#include "platform/display.h"
#include "temp_dir.h"

#include <gtest/gtest.h>

#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <string>
#include <vector>

#include <unistd.h>

#include <SDL.h>

#ifdef DELVO_GP2X
constexpr bool DesktopBuild = false;
#else
constexpr bool DesktopBuild = true;
#endif

// Runs a test inside a folder and goes back to where it was.
struct InFolder {
    std::string old;
    explicit InFolder(const std::string& dir) {
        old = std::filesystem::current_path().string();
        std::filesystem::current_path(dir);
    }
    ~InFolder() { std::filesystem::current_path(old); }
};

struct Rgb {
    int r, g, b;
    bool operator==(const Rgb& o) const { return r == o.r && g == o.g && b == o.b; }
    bool operator!=(const Rgb& o) const { return !(*this == o); }
};

inline std::ostream& operator<<(std::ostream& out, const Rgb& c) {
    return out << "(" << c.r << "," << c.g << "," << c.b << ")";
}

constexpr Rgb Magenta = {255, 0, 255};

// A 24-bit surface: what an artist's BMP loads as.
inline SDL_Surface* MakeSurface24(int w, int h) {
    return SDL_CreateRGBSurface(SDL_SWSURFACE, w, h, 24, 0x0000FF, 0x00FF00, 0xFF0000, 0);
}

inline Uint32 RawPixel(SDL_Surface* s, int x, int y) {
    const Uint8* p = static_cast<const Uint8*>(s->pixels) + y * s->pitch + x * s->format->BytesPerPixel;
    switch (s->format->BytesPerPixel) {
    case 1: return *p;
    case 2: return *reinterpret_cast<const Uint16*>(p);
    case 3: return p[0] | (p[1] << 8) | (p[2] << 16);
    default: return *reinterpret_cast<const Uint32*>(p);
    }
}

// The colour as the surface holds it: a 565 pixel reads 248, 252, 248 at most.
inline Rgb PixelAt(SDL_Surface* s, int x, int y) {
    if (SDL_MUSTLOCK(s)) SDL_LockSurface(s);
    const Uint32 p = RawPixel(s, x, y);
    if (SDL_MUSTLOCK(s)) SDL_UnlockSurface(s);
    const SDL_PixelFormat* f = s->format;
    return {static_cast<int>(((p & f->Rmask) >> f->Rshift) << f->Rloss),
            static_cast<int>(((p & f->Gmask) >> f->Gshift) << f->Gloss),
            static_cast<int>(((p & f->Bmask) >> f->Bshift) << f->Bloss)};
}

// A colour as a 565 surface holds it.
inline Rgb As565(Rgb c) {
    return {c.r & ~7, c.g & ~3, c.b & ~7};
}

inline void PutPixel(SDL_Surface* s, int x, int y, Rgb c) {
    SDL_Rect r = {static_cast<Sint16>(x), static_cast<Sint16>(y), 1, 1};
    SDL_FillRect(s, &r, SDL_MapRGB(s->format, c.r, c.g, c.b));
}

inline void Fill(SDL_Surface* s, Rgb c) {
    FillRectNoted(s, nullptr, SDL_MapRGB(s->format, c.r, c.g, c.b));
}

// The colour of pixel (x, y) of a pattern fixture: unique per position,
// exact in 16-bit 565 and never magenta.
inline Rgb PatternColour(int x, int y) {
    return {(x % 32) * 8, (y % 64) * 4, 64};
}

inline SDL_Surface* MakePatternSurface(int w, int h) {
    SDL_Surface* s = MakeSurface24(w, h);
    for (int y = 0; y < h; y++)
        for (int x = 0; x < w; x++) PutPixel(s, x, y, PatternColour(x, y));
    return s;
}

// Saves a w x h BMP of the pattern, with pixel (0, 0) magenta when asked.
inline void SavePatternBmp(const std::string& path, int w, int h, bool magentaCorner) {
    SDL_Surface* s = MakePatternSurface(w, h);
    if (magentaCorner) PutPixel(s, 0, 0, Magenta);
    std::filesystem::create_directories(std::filesystem::path(path).parent_path());
    ASSERT_EQ(SDL_SaveBMP(s, path.c_str()), 0);
    SDL_FreeSurface(s);
}

// The colour of every pixel of the font fixture's glyph for a code: it tells
// which glyph landed where. Exact in 565, never magenta.
inline Rgb GlyphColour(int code) {
    return {(code % 32) * 8, (code / 32) * 4 + 128, 0};
}

// An 8x8 font image of the given height, glyphs laid out in columns from
// code 33; each glyph is its colour with a magenta pixel at its (7, 7).
inline void SaveFontBmp(const std::string& path, int width, int height) {
    SDL_Surface* s = MakeSurface24(width, height);
    Fill(s, Magenta);
    int x = 0, y = 0;
    for (int code = 33; code < 128; code++) {
        SDL_Rect cell = {static_cast<Sint16>(x), static_cast<Sint16>(y), 8, 8};
        Rgb c = GlyphColour(code);
        SDL_FillRect(s, &cell, SDL_MapRGB(s->format, c.r, c.g, c.b));
        PutPixel(s, x + 7, y + 7, Magenta);
        y += 8;
        if (y >= height) {
            y = 0;
            x += 8;
        }
    }
    std::filesystem::create_directories(std::filesystem::path(path).parent_path());
    ASSERT_EQ(SDL_SaveBMP(s, path.c_str()), 0);
    SDL_FreeSurface(s);
}

// Splits captured output into its lines.
inline std::vector<std::string> Lines(const std::string& text) {
    std::vector<std::string> lines;
    size_t start = 0;
    while (start < text.size()) {
        size_t end = text.find('\n', start);
        if (end == std::string::npos) end = text.size();
        lines.push_back(text.substr(start, end - start));
        start = end + 1;
    }
    return lines;
}

// A pacer clock under the test's control: `now` microseconds, moved by
// `perRead` on every reading; the idle step jumps straight to the deadline,
// as a perfect sleep would.
struct FakePacerClock {
    static inline int64_t now = 0;
    static inline int64_t perRead = 0;
    static inline long reads = 0;
    static inline long idles = 0;
    static inline void (*onRead)() = nullptr;

    static PacerTime Read() {
        reads++;
        if (onRead) onRead();
        PacerTime t = {now / 1000000, now % 1000000};
        now += perRead;
        return t;
    }
    static void Idle(uint32_t remaining) {
        idles++;
        now += remaining;
    }
    static void Install(int64_t start = 0, int64_t step = 0) {
        now = start;
        perRead = step;
        reads = 0;
        idles = 0;
        onRead = nullptr;
        pacerClock = Read;
        pacerIdle = Idle;
    }
};

// Every test that opens the display: SDL's dummy video at 320x240x16.
class VideoTest : public testing::Test {
protected:
    SDL_Surface* display = nullptr;
    void SetUp() override {
        ASSERT_EQ(SDL_Init(SDL_INIT_VIDEO), 0) << SDL_GetError();
        display = SDL_SetVideoMode(320, 240, 16, 0);
        ASSERT_NE(display, nullptr) << SDL_GetError();
    }
    void TearDown() override { SDL_Quit(); }
};
