// The BMP header check before SDL's loader: every kind of picture the loader
// draws correctly passes and loads as it should; a header that claims more
// than its file holds, or more than 4096 pixels a side, is refused before
// any pixel memory is taken.

#include "assets/bitmaps.h"
#include "assets/font.h"

#include "platform_test_helpers.h"

#include <climits>
#include <fstream>
#include <iterator>

namespace {

// Builds BMP files byte by byte and runs them through CheckBmpHeader and LoadCheckedBmp. Bmp holds
// one picture's settings and turns them into a file; Make changes a few of its defaults, Check
// hands the bytes to the header check, and Save puts them on disk for the loader. Accepted
// pictures must load with red at the top left and blue beside and below it, which exposes a wrong
// row or colour order. Refused ones must give -1 from the check and null from the loader. The last
// tests apply this to the generated pictures and the fuzz corpus.
std::string Le16(unsigned v) {
    return std::string{char(v & 255), char(v >> 8 & 255)};
}
// Lowest byte first: 0x01020304 becomes 04 03 02 01. A negative value wraps to two's complement,
// so a height of -3 is written as FD FF FF FF.
std::string Le32(unsigned long v) {
    return Le16(v & 0xFFFF) + Le16(v >> 16 & 0xFFFF);
}

// A picture as an artist's tool would write it: top-left pixel red, the rest blue.
struct Bmp {
    long width = 5, height = 3;  // a negative height is top-down
    unsigned bits = 24;
    unsigned compression = 0;       // 0 plain, 1 RLE8, 3 colour masks
    unsigned infoSize = 40;         // 12, 40, 108 or 124
    unsigned long colours = 0;      // palette entries written and declared; 0 = all
    // Fewer rows than the height make a file that holds less than its header claims.
    long rowsWritten = -1;          // -1: every row
    long cutLastRow = 0;            // bytes taken off the end of the file
    unsigned long pixelOffset = 0;  // 0: right after the palette
    // The palette count put in the header when it should differ from the entries written; -1
    // declares the value of colours.
    long declaredColours = -1;

    std::string Pixels() const {
        const long rows = height < 0 ? -height : height;
        // Rows are padded to whole groups of four bytes. Five pixels of 24 bits are 120 bits, (120
        // + 31) / 32 = 4 groups, so 16 bytes with one of padding; four pixels fill 12 bytes
        // exactly.
        const unsigned long rowBytes = (static_cast<unsigned long>(width) * bits + 31) / 32 * 4;
        std::string out;
        for (long r = 0; r < (rowsWritten < 0 ? rows : rowsWritten); ++r) {
            // File row r is picture row r from the top when top-down, else from the bottom.
            const bool topRow = height < 0 ? r == 0 : r == rows - 1;
            // Starting from zeros leaves the padding zero, and in the 1-bit and 4-bit cases colour
            // 0, red, needs no bits set.
            std::string row(rowBytes, '\0');
            for (long x = 0; x < width; ++x) {
                const bool red = topRow && x == 0;
                switch (bits) {
                case 1:
                    // The leftmost pixel is the highest bit of its byte: x = 9 sets 0x40 in byte
                    // 1.
                    if (!red) row[x / 8] |= static_cast<char>(0x80 >> (x % 8));
                    break;
                case 4:
                    // Two pixels share a byte, the even x in the high half.
                    if (!red) row[x / 2] |= static_cast<char>(x % 2 ? 0x01 : 0x10);
                    break;
                case 8: row[x] = red ? 0 : 1; break;
                case 16: row.replace(2 * x, 2, Le16(red ? 0xF800 : 0x001F)); break;
                case 24:
                    // Bytes run blue, green, red. The length is given because the literals contain
                    // zero bytes, which would otherwise end the string early.
                    row.replace(3 * x, 3, red ? std::string("\0\0\xFF", 3) : std::string("\xFF\0\0", 3));
                    break;
                case 32: row.replace(4 * x, 4, Le32(red ? 0x00FF0000UL : 0x000000FFUL)); break;
                }
            }
            out += row;
        }
        return out;
    }
    std::string Bytes() const {
        std::string info;
        std::string palette;
        if (bits <= 8) {
            // Without a set count the palette is full: 256 entries for 8 bits, 16 for 4 bits.
            const unsigned long n = colours ? colours : 1UL << bits;
            for (unsigned long i = 0; i < n; ++i) {
                // Entry 0 red, the others blue, as blue, green, red (and a spare byte).
                std::string entry = i == 0 ? std::string("\0\0\xFF", 3) : std::string("\xFF\0\0", 3);
                // Palette entries take three bytes after the 12-byte header and four after the
                // later ones.
                palette += infoSize == 12 ? entry : entry + '\0';
            }
        }
        if (infoSize == 12) {
            // This header has 16-bit sizes and no field for compression or palette count, so those
            // settings have no effect on it.
            info = Le32(12) + Le16(width) + Le16(height) + Le16(1) + Le16(bits);
        } else {
            const std::string pixels = Pixels();
            info = Le32(infoSize) + Le32(width) + Le32(height) + Le16(1) + Le16(bits) + Le32(compression) +
                   Le32(pixels.size()) + Le32(2835) + Le32(2835) +
                   Le32(declaredColours >= 0 ? declaredColours : colours) + Le32(0);
            std::string masks = compression == 3
                                    ? (bits == 16 ? Le32(0xF800) + Le32(0x07E0) + Le32(0x001F)
                                                  : Le32(0x00FF0000) + Le32(0x0000FF00) + Le32(0x000000FF))
                                    : std::string(12, '\0');
            // The 40-byte header has no room for masks, so they follow it as 12 extra bytes. The
            // longer headers hold them inside: 40 + 12 bytes, then zeros up to infoSize, 56 of
            // them for 108.
            if (infoSize == 40) {
                if (compression == 3) info += masks;
            } else {
                info += masks + std::string(infoSize - 52, '\0');
            }
        }
        std::string pixels = compression == 1 ? Rle8() : Pixels();
        // 14 bytes of file header come first, so plain 24-bit pixels start at 54 and 5-6-5 pixels
        // with masks at 66. A set pixelOffset changes only the claim; no bytes are inserted to
        // match it.
        const unsigned long offset = pixelOffset ? pixelOffset : 14 + info.size() + palette.size();
        std::string file =
            "BM" + Le32(offset + pixels.size()) + Le32(0) + Le32(offset) + info + palette + pixels;
        // The cut comes last, after the sizes are written, so the header still claims the full
        // picture.
        return file.substr(0, file.size() - cutLastRow);
    }
    // Each row as one run of colour 1, the top-left pixel as a run of colour 0.
    std::string Rle8() const {
        // Pairs of run length and colour, bottom row first. The top row of a picture 5 wide is 01
        // 00 04 01, then 00 00 to end the row. The braces matter: std::string{1, 0} is two
        // characters, while parentheses would mean a count and a character.
        std::string out;
        for (long r = height - 1; r >= 0; --r) {
            if (r == 0)
                out += std::string{1, 0} + std::string{char(width - 1), 1};
            else
                out += std::string{char(width), 1};
            out += std::string(2, '\0');  // end of line
        }
        // The pair 00 01 ends the whole picture.
        return out + std::string{0, 1};
    }
};

// The colour at (x, y), through the palette for a palettised picture.
Rgb ColourAt(SDL_Surface* s, int x, int y) {
    Uint8 r, g, b;
    SDL_GetRGB(RawPixel(s, x, y), s->format, &r, &g, &b);
    return {r, g, b};
}

// A colour as SDL reads it back from a 5-6-5 pixel.
Rgb ColourAt565(Rgb c) {
    // The format is filled in by hand so that no display or surface is needed. Each loss is 8
    // minus the channel's bits: 3 for red and blue, 2 for green.
    SDL_PixelFormat format{};
    format.BitsPerPixel = 16;
    format.BytesPerPixel = 2;
    format.Rmask = 0xF800, format.Gmask = 0x07E0, format.Bmask = 0x001F;
    format.Rshift = 11, format.Gshift = 5, format.Bshift = 0;
    format.Rloss = 3, format.Gloss = 2, format.Bloss = 3;
    Uint8 r, g, b;
    // The round trip through SDL drops the low bits and widens the rest just as reading a real
    // 16-bit surface does, so no rounding rule has to be repeated here.
    SDL_GetRGB(SDL_MapRGB(&format, c.r, c.g, c.b), &format, &r, &g, &b);
    return {r, g, b};
}

int Check(const std::string& bytes) {
    // The check gets at most BmpHeaderBytes of data but the full file size, which is what it can
    // hold the header's claims against. A shorter file passes just the bytes it has.
    const unsigned long long head = std::min<size_t>(bytes.size(), BmpHeaderBytes);
    return CheckBmpHeader(reinterpret_cast<const unsigned char*>(bytes.data()), head, bytes.size());
}

// Takes a plain function pointer, so the lambdas given to it cannot capture anything.
Bmp Make(void (*change)(Bmp&)) {
    Bmp b;
    change(b);
    return b;
}

class BmpCheck : public testing::Test {
protected:
    TempDir dir;
    // Returns the path of the written file. With the default name, each save replaces the one
    // before.
    std::string Save(const std::string& bytes, const std::string& name = "p.bmp") {
        return dir.Write(name, bytes);
    }
};

}  // namespace

TEST_F(BmpCheck, PicturesTheLoaderDrawsPassAndLoadAsDrawn) {
    const Rgb red = {255, 0, 0}, blue = {0, 0, 255};
    struct {
        const char* what;
        Bmp bmp;
    } cases[] = {
        {"24 bits, as shipped today", Bmp{}},
        {"24 bits top-down", Make([](Bmp& b) { b.height = -3; })},
        {"24 bits, a width needing no padding", Make([](Bmp& b) { b.width = 4; })},
        {"16-bit 5-6-5, masks after a 40-byte header", Make([](Bmp& b) {
             b.bits = 16;
             // Without masks a 16-bit BMP means 5-5-5, so the 5-6-5 cases have to declare them.
             b.compression = 3;
         })},
        {"16-bit 5-6-5, odd width", Make([](Bmp& b) {
             b.bits = 16;
             b.compression = 3;
             b.width = 7;
         })},
        {"16-bit 5-6-5, V4 header", Make([](Bmp& b) {
             b.bits = 16;
             b.compression = 3;
             b.infoSize = 108;
         })},
        {"16-bit 5-6-5, V5 header, top-down", Make([](Bmp& b) {
             b.bits = 16;
             b.compression = 3;
             b.infoSize = 124;
             b.height = -3;
         })},
        {"32 bits", Make([](Bmp& b) { b.bits = 32; })},
        {"32 bits with masks, V5 header", Make([](Bmp& b) {
             b.bits = 32;
             b.compression = 3;
             b.infoSize = 124;
         })},
        {"8 bits palettised", Make([](Bmp& b) { b.bits = 8; })},
        {"8 bits, two colours declared", Make([](Bmp& b) {
             b.bits = 8;
             // Only eight palette bytes are written, so the pixels start at 62 instead of 1078.
             b.colours = 2;
         })},
        {"8 bits run-length", Make([](Bmp& b) {
             b.bits = 8;
             b.compression = 1;
             b.colours = 2;
         })},
        {"4 bits", Make([](Bmp& b) {
             b.bits = 4;
             // An odd width leaves the last pixel alone in the high half of its byte.
             b.width = 9;
         })},
        {"1 bit", Make([](Bmp& b) {
             b.bits = 1;
             // One pixel more than 32, so each row needs a second group of four bytes for a single
             // bit.
             b.width = 33;
         })},
        {"the old 12-byte header", Make([](Bmp& b) { b.infoSize = 12; })},
        {"4096 wide", Make([](Bmp& b) {
             // The largest side allowed; 4097 is among the refused cases below.
             b.width = 4096;
             b.height = 2;
         })},
    };
    for (auto& c : cases) {
        SCOPED_TRACE(c.what);
        const std::string bytes = c.bmp.Bytes();
        EXPECT_EQ(Check(bytes), 0);
        SDL_Surface* s = LoadCheckedBmp(Save(bytes).c_str());
        ASSERT_NE(s, nullptr) << SDL_GetError();
        EXPECT_EQ(s->w, c.bmp.width);
        // A negative height only tells the row order; the surface's own height is positive.
        EXPECT_EQ(s->h, c.bmp.height < 0 ? -c.bmp.height : c.bmp.height);
        EXPECT_EQ(ColourAt(s, 0, 0), red);
        EXPECT_EQ(ColourAt(s, 1, 0), blue);
        EXPECT_EQ(ColourAt(s, 0, 1), blue);
        SDL_FreeSurface(s);
    }
}

TEST_F(BmpCheck, HeadersClaimingTooMuchAreRefused) {
    // The sprite of the report: 11.8 KB claiming 150 x 16,711,706 pixels.
    Bmp huge = Make([](Bmp& b) {
        b.width = 150;
        // 150 pixels take 452 bytes a row with padding, so 26 rows and 54 bytes of headers make
        // 11,806 bytes.
        b.rowsWritten = 26;
    });
    std::string claim = huge.Bytes();
    // The height lies at byte 22 of the file. Cases below patch the header size at 14, the bits at
    // 28 and the compression at 30 in the same way. A header size of 39 has to be patched in, as
    // Bytes would compute 39 - 52 unsigned and ask for a huge string.
    claim.replace(22, 4, Le32(16711706));
    struct {
        const char* what;
        std::string bytes;
    } cases[] = {
        {"150 x 16,711,706 in 11.8 KB", claim},
        {"a row short", Make([](Bmp& b) { b.rowsWritten = 2; }).Bytes()},
        {"a byte short of the last row", Make([](Bmp& b) { b.cutLastRow = 2; }).Bytes()},
        {"16 bits, a byte short", Make([](Bmp& b) {
                                      b.bits = 16;
                                      b.compression = 3;
                                      // A row here is 10 bytes of pixels and 2 of padding, so
                                      // cutting 3 reaches one byte of the last pixel. The 24-bit
                                      // case above cuts 2 from rows of 15 and 1 for the same
                                      // effect.
                                      b.cutLastRow = 3;
                                  }).Bytes()},
        {"4097 wide", Make([](Bmp& b) {
                          b.width = 4097;
                          b.height = 1;
                      }).Bytes()},
        {"4097 tall", Make([](Bmp& b) {
                          b.width = 1;
                          b.height = 4097;
                      }).Bytes()},
        {"4097 tall, top-down", Make([](Bmp& b) {
                                    b.width = 1;
                                    // The side limit applies to the height without its sign, so
                                    // being top-down is no way past it.
                                    b.height = -4097;
                                }).Bytes()},
        {"height INT_MIN", Make([](Bmp& b) {
                               b.height = INT_MIN;
                               // One row keeps the builder from writing two thousand million of
                               // them. INT_MIN is a case of its own because its positive
                               // counterpart does not fit an int.
                               b.rowsWritten = 1;
                           }).Bytes()},
        {"width 0", Make([](Bmp& b) { b.width = 0; }).Bytes()},
        {"negative width", Make([](Bmp& b) {
                               b.width = -5;
                               // No row may be built here: the width is cast to unsigned for the
                               // row size, and -5 would give an enormous string.
                               b.rowsWritten = 0;
                           }).Bytes()},
        {"height 0", Make([](Bmp& b) { b.height = 0; }).Bytes()},
        {"7 bits", Make([](Bmp& b) { b.bits = 7; }).Bytes()},
        {"0 bits", Make([](Bmp& b) { b.bits = 0; }).Bytes()},
        {"24 bits with masks", Make([](Bmp& b) { b.compression = 3; }).Bytes()},
        {"a JPEG inside", Make([](Bmp& b) { b.compression = 4; }).Bytes()},
        {"run-length at 24 bits", Make([](Bmp& b) { b.compression = 1; }).Bytes()},
        {"more colours than 8 bits hold", Make([](Bmp& b) {
                                              b.bits = 8;
                                              // All 256 entries are written, so the declared count
                                              // is the one thing wrong with this file.
                                              b.declaredColours = 257;
                                          }).Bytes()},
        {"a header of 39 bytes", Make([](Bmp& b) { b.infoSize = 40; }).Bytes().replace(14, 4, Le32(39))},
        {"a header of 4 GB",
         Make([](Bmp& b) { b.infoSize = 40; }).Bytes().replace(14, 4, Le32(0xFFFFFFFFUL))},
        {"pixels past the end", Make([](Bmp& b) { b.pixelOffset = 100000; }).Bytes()},
        {"masks cut off", Bmp{}.Bytes().substr(0, 14 + 40).replace(30, 4, Le32(3)).replace(28, 2, Le16(16))},
        {"not BM", "BA" + Bmp{}.Bytes().substr(2)},
        {"shorter than any header", Bmp{}.Bytes().substr(0, 17)},
    };
    for (auto& c : cases) {
        SCOPED_TRACE(c.what);
        EXPECT_EQ(Check(c.bytes), -1);
        // The loader has to refuse by itself as well, since callers go through it and not through
        // the check.
        EXPECT_EQ(LoadCheckedBmp(Save(c.bytes).c_str()), nullptr);
    }
    EXPECT_EQ(CheckBmpHeader(nullptr, 0, 0), -1);
    // A header longer than the file says it is.
    const std::string plain = Bmp{}.Bytes();
    // The 54 header bytes are all there, but the stated file size of 53 contradicts them.
    EXPECT_EQ(CheckBmpHeader(reinterpret_cast<const unsigned char*>(plain.data()), 54, 53), -1);
}

// The sets and the font refuse such a picture with their own load message.
TEST_F(BmpCheck, SetsAndFontRefuseWithTheirOwnMessage) {
    // Both files hold every row they claim, so the limit on the sides is the sole ground for
    // refusing them.
    const std::string wide = Save(Make([](Bmp& b) {
                                      b.width = 5000;
                                      b.height = 1;
                                  }).Bytes(),
                                  "wide.bmp");
    const std::string tall = Save(Make([](Bmp& b) {
                                      b.width = 24;
                                      b.height = 4100;
                                  }).Bytes(),
                                  "tall.bmp");
    CBmps* set = CBmpsInit(4);
    ASSERT_NE(set, nullptr);
    testing::internal::CaptureStderr();
    EXPECT_EQ(CBmpsLoad(set, wide.c_str(), 1), -1);
    EXPECT_EQ(testing::internal::GetCapturedStderr(),
              "ERROR:NO MEMORY or cant find " + wide + " at CBmpsLoad()\n");
    EXPECT_EQ(set->surfaces[1], nullptr);
    CBmpsFree(set);

    ASSERT_EQ(SDL_InitSubSystem(SDL_INIT_VIDEO), 0);
    ASSERT_NE(SDL_SetVideoMode(320, 240, 16, 0), nullptr);
    testing::internal::CaptureStdout();
    testing::internal::CaptureStderr();
    EXPECT_EQ(CffontInit(tall.c_str(), 8, 8, 255, 0, 255), nullptr);
    EXPECT_EQ(testing::internal::GetCapturedStderr(),
              "ERROR:NO MEMORY or cant find " + tall + " at CffontInit\n");
    // A font that loads prints its cell and sheet sizes to stdout, so empty output shows that
    // CffontInit stopped before that step.
    EXPECT_EQ(testing::internal::GetCapturedStdout(), "");
    SDL_QuitSubSystem(SDL_INIT_VIDEO);
}

// Everything the art generator writes passes, whatever pixel format it uses.
TEST(BmpCheckOnGenerated, EveryShippedPicturePasses) {
    int files = 0;
    for (const char* folder : {"/data/bmp", "/player"}) {
        for (const auto& entry : std::filesystem::directory_iterator(std::string(DELVO_RUN_DIR) + folder)) {
            // The folders also hold the list files, which are no pictures.
            if (entry.path().extension() != ".bmp") continue;
            ++files;
            std::ifstream in(entry.path(), std::ios::binary);
            // The extra parentheses around the first iterator keep this from being read as a
            // function declaration.
            const std::string bytes((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
            EXPECT_EQ(Check(bytes), 0) << entry.path();
        }
    }
    // Guards against an empty run folder, in which the loop would pass without checking anything.
    EXPECT_GT(files, 40);
}

// The fuzz seeds hold our capsule sprite in every form the check takes (5-6-5
// with masks after the header or in a V5 header, 8 bits with and without
// run-length, 32 bits, top-down): each passes and draws as the 24-bit one.
TEST(BmpCheckOnGenerated, TheCapsuleInEveryFormDrawsTheSame) {
    const std::string folder = std::string(DELVO_SOURCE_DIR) + "/fuzz/corpus/bmp_header/";
    SDL_Surface* reference = LoadCheckedBmp((folder + "capsule24.bmp").c_str());
    ASSERT_NE(reference, nullptr);
    int forms = 0;
    // The loop takes in every file of the folder, the reference too, so whatever is added there
    // must load and show the same capsule.
    for (const auto& entry : std::filesystem::directory_iterator(folder)) {
        SCOPED_TRACE(entry.path().filename().string());
        ++forms;
        SDL_Surface* s = LoadCheckedBmp(entry.path().c_str());
        ASSERT_NE(s, nullptr);
        ASSERT_EQ(s->w, reference->w);
        ASSERT_EQ(s->h, reference->h);
        const bool is565 = s->format->BitsPerPixel == 16;
        int differ = 0;
        for (int y = 0; y < s->h; ++y)
            for (int x = 0; x < s->w; ++x) {
                const Rgb want = ColourAt(reference, x, y);
                // A 16-bit form has lost the low bits of each channel, so the reference colour is
                // put through the same loss before comparing. Differences are counted to give one
                // failure per file instead of one per pixel.
                differ += ColourAt(s, x, y) != (is565 ? ColourAt565(want) : want);
            }
        EXPECT_EQ(differ, 0);
        SDL_FreeSurface(s);
    }
    SDL_FreeSurface(reference);
    EXPECT_GE(forms, 7);
}
