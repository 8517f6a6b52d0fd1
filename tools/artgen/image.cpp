/*
 * Holds the drawing primitives for Image and the writing and reading of BMP files. The drawing
 * calls all end in Image::set, which ignores pixels outside, so shapes may hang over the edge. A
 * pixel equal to kClear counts as empty, which Blit and the outlines rely on. Pictures stay in
 * full colour until WriteBmp reduces each pixel with To565; KeyLookalikes counts the colours that
 * this step would merge with the key.
 */
#include "artgen.h"

#include <cmath>
#include <cstdio>
#include <cstdlib>

// Equal to a default Rgb, so a colour left unset counts as transparent.
const Rgb kClear{255, 0, 255};

Image::Image(int width, int height, Rgb fill) : w(width), h(height), px(size_t(width) * height, fill) {}

void FillRect(Image& img, int x, int y, int w, int h, Rgb c) {
    for (int j = y; j < y + h; ++j)
        for (int i = x; i < x + w; ++i) img.set(i, j, c);
}

void FrameRect(Image& img, int x, int y, int w, int h, Rgb c) {
    HLine(img, x, x + w - 1, y, c);
    HLine(img, x, x + w - 1, y + h - 1, c);
    VLine(img, x, y, y + h - 1, c);
    VLine(img, x + w - 1, y, y + h - 1, c);
}

void HLine(Image& img, int x0, int x1, int y, Rgb c) {
    for (int x = x0; x <= x1; ++x) img.set(x, y, c);
}

void VLine(Image& img, int x, int y0, int y1, Rgb c) {
    for (int y = y0; y <= y1; ++y) img.set(x, y, c);
}

// Bresenham's line, both ends included. e2 is taken once per step, so both tests see the same
// error and a step can be diagonal: (12,3) to (11,7) sets (12,3), (12,4), (11,5), (11,6), (11,7).
void Line(Image& img, int x0, int y0, int x1, int y1, Rgb c) {
    int dx = std::abs(x1 - x0), sx = x0 < x1 ? 1 : -1;
    int dy = -std::abs(y1 - y0), sy = y0 < y1 ? 1 : -1;
    int err = dx + dy;
    for (;;) {
        img.set(x0, y0, c);
        if (x0 == x1 && y0 == y1) break;
        int e2 = 2 * err;
        if (e2 >= dy) {
            err += dy;
            x0 += sx;
        }
        if (e2 <= dx) {
            err += dx;
            y0 += sy;
        }
    }
}

void FillCircle(Image& img, int cx, int cy, int r, Rgb c) {
    // The extra r / 2 fills out the sides: with r = 3 the limit is 10, so (3, 1) is in and the
    // side does not end in a single pixel.
    for (int y = -r; y <= r; ++y)
        for (int x = -r; x <= r; ++x)
            if (x * x + y * y <= r * r + r / 2) img.set(cx + x, cy + y, c);
}

void FillEllipse(Image& img, double cx, double cy, double rx, double ry, Rgb c) {
    for (int y = int(std::floor(cy - ry)); y <= int(std::ceil(cy + ry)); ++y)
        for (int x = int(std::floor(cx - rx)); x <= int(std::ceil(cx + rx)); ++x) {
            // Tests pixel centres: with cx = 12 and rx = 2, x = 10 gives u = -0.75 and x = 14
            // gives 1.25, so a row covers at most 10 to 13.
            double u = (x + 0.5 - cx) / rx, v = (y + 0.5 - cy) / ry;
            if (u * u + v * v <= 1.0) img.set(x, y, c);
        }
}

void Blit(Image& dst, const Image& src, int x, int y) {
    for (int j = 0; j < src.h; ++j)
        for (int i = 0; i < src.w; ++i)
            if (src.solid(i, j)) dst.set(x + i, y + j, src.get(i, j));
}

// Parts of the rectangle outside src read as kClear and so erase dst.
void CopyRect(Image& dst, const Image& src, int sx, int sy, int w, int h, int x, int y) {
    for (int j = 0; j < h; ++j)
        for (int i = 0; i < w; ++i) dst.set(x + i, y + j, src.get(sx + i, sy + j));
}

Image Mirror(const Image& src) {
    Image out(src.w, src.h);
    for (int j = 0; j < src.h; ++j)
        for (int i = 0; i < src.w; ++i) out.set(src.w - 1 - i, j, src.get(i, j));
    return out;
}

Image Scale(const Image& src, int factor) {
    Image out(src.w * factor, src.h * factor);
    for (int j = 0; j < out.h; ++j)
        for (int i = 0; i < out.w; ++i) out.set(i, j, src.get(i / factor, j / factor));
    return out;
}

static void OutlineWith(Image& img, Rgb c, bool diagonal) {
    // Neighbours are read from a copy; in img itself the fresh outline would count as solid and
    // spread.
    Image src = img;
    for (int y = 0; y < img.h; ++y)
        for (int x = 0; x < img.w; ++x) {
            if (src.solid(x, y)) continue;
            bool near =
                src.solid(x - 1, y) || src.solid(x + 1, y) || src.solid(x, y - 1) || src.solid(x, y + 1);
            if (diagonal)
                near = near || src.solid(x - 1, y - 1) || src.solid(x + 1, y - 1) ||
                       src.solid(x - 1, y + 1) || src.solid(x + 1, y + 1);
            if (near) img.set(x, y, c);
        }
}

void Outline(Image& img, Rgb c) {
    OutlineWith(img, c, false);
}
void OutlineFull(Image& img, Rgb c) {
    OutlineWith(img, c, true);
}

void Panel(Image& img, int x, int y, int w, int h, Rgb rim, Rgb light, Rgb dark, Rgb face) {
    // Corners are cut by one pixel so the panel reads as rounded.
    FillRect(img, x + 1, y, w - 2, h, rim);
    FillRect(img, x, y + 1, w, h - 2, rim);
    // Each fill leaves a strip of the one before: with x = 0 and w = 10, the rim is at 0 and 9,
    // light at 1, face at 2 to 7 and dark at 8.
    FillRect(img, x + 1, y + 1, w - 2, h - 2, dark);
    FillRect(img, x + 1, y + 1, w - 3, h - 3, light);
    FillRect(img, x + 2, y + 2, w - 4, h - 4, face);
}

void Well(Image& img, int x, int y, int w, int h, Rgb rim, Rgb face, Rgb lip) {
    FillRect(img, x, y, w, h, rim);
    FillRect(img, x + 1, y + 1, w - 2, h - 2, face);
    // Replaces the rim along the bottom and right, so it has to come after it.
    HLine(img, x + 1, x + w - 2, y + h - 1, lip);
    VLine(img, x + w - 1, y + 1, y + h - 1, lip);
}

// Low byte first, as BMP stores numbers, whatever the machine's own order.
static void Put16(std::vector<uint8_t>& b, uint32_t v) {
    b.push_back(v & 0xff);
    b.push_back((v >> 8) & 0xff);
}
static void Put32(std::vector<uint8_t>& b, uint32_t v) {
    Put16(b, v & 0xffff);
    Put16(b, v >> 16);
}

// kClear becomes 0xF81F: 31 in red, 0 in green, 31 in blue.
uint16_t To565(Rgb c) {
    return uint16_t((c.r >> 3) << 11 | (c.g >> 2) << 5 | (c.b >> 3));
}

// 16-bit 5-6-5 with BI_BITFIELDS: the 14-byte file header, the 40-byte
// BITMAPINFOHEADER and the three masks (red, green, blue), then the rows
// bottom-up, each padded to four bytes. The game draws in this format, so
// its blits copy pixels instead of converting them every frame; the colours
// are those the screen showed of the 24-bit pictures (the low bits dropped).
bool WriteBmp(const std::string& path, const Image& img) {
    constexpr uint32_t HeaderSize = 14 + 40 + 12;
    // Rounds up to a multiple of four: a width of 3 needs 6 bytes and gets 8.
    const uint32_t stride = (uint32_t(img.w) * 2 + 3) & ~3u;
    const uint32_t dataSize = stride * uint32_t(img.h);
    std::vector<uint8_t> b;
    b.reserve(HeaderSize + dataSize);
    b.push_back('B');
    b.push_back('M');
    Put32(b, HeaderSize + dataSize);
    Put32(b, 0);
    Put32(b, HeaderSize);
    Put32(b, 40);  // BITMAPINFOHEADER
    Put32(b, uint32_t(img.w));
    Put32(b, uint32_t(img.h));  // positive: rows stored bottom-up
    Put16(b, 1);
    Put16(b, 16);
    Put32(b, 3);  // BI_BITFIELDS: the masks follow the header
    Put32(b, dataSize);
    Put32(b, 2835);  // 72 dpi
    Put32(b, 2835);
    Put32(b, 0);
    Put32(b, 0);
    Put32(b, 0xF800);
    Put32(b, 0x07E0);
    Put32(b, 0x001F);
    for (int y = img.h - 1; y >= 0; --y) {
        for (int x = 0; x < img.w; ++x) Put16(b, To565(img.get(x, y)));
        for (uint32_t p = uint32_t(img.w) * 2; p < stride; ++p) b.push_back(0);
    }
    FILE* f = std::fopen(path.c_str(), "wb");
    if (!f) return false;
    bool ok = std::fwrite(b.data(), 1, b.size(), f) == b.size();
    // Buffered data may fail to reach the disk until the close, so its result counts too. It
    // stands before ok so that the file is closed even after a failed write.
    ok = (std::fclose(f) == 0) && ok;
    return ok;
}

int KeyLookalikes(const Image& img) {
    const uint16_t key = To565(kClear);
    int n = 0;
    // One such colour is (248, 3, 250), which also drops to 0xF81F.
    for (const Rgb& c : img.px) n += c != kClear && To565(c) == key;
    return n;
}

bool ReadBmpSize(const std::string& path, int& w, int& h) {
    FILE* f = std::fopen(path.c_str(), "rb");
    if (!f) return false;
    // Reaches just past the height, four bytes at offset 22; the width is at 18.
    uint8_t head[26];
    bool ok = std::fread(head, 1, sizeof head, f) == sizeof head;
    std::fclose(f);
    if (!ok || head[0] != 'B' || head[1] != 'M') return false;
    auto le32 = [&](int o) {
        return int32_t(head[o] | head[o + 1] << 8 | head[o + 2] << 16 | uint32_t(head[o + 3]) << 24);
    };
    w = le32(18);
    // A negative height marks rows stored top-down; the size is the same.
    h = std::abs(le32(22));
    return true;
}
