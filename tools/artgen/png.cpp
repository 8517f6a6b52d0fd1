// PNG files for the desktop's icons and the software centres' screenshots:
// written whole by us, with the image data in stored (uncompressed) deflate
// blocks, so that no compression library is needed.
#include "artgen.h"

#include <cstdio>
#include <fstream>
#include <iterator>

namespace {

// The table is filled on the first call. Entry 1 tells whether that has happened, since it is
// nonzero once built, while entry 0 is zero even then.
uint32_t Crc(const std::string& bytes) {
    static uint32_t table[256];
    if (!table[1]) {
        for (uint32_t n = 0; n < 256; ++n) {
            uint32_t c = n;
            for (int k = 0; k < 8; ++k) c = c & 1 ? 0xedb88320u ^ (c >> 1) : c >> 1;
            table[n] = c;
        }
    }
    // PNG's CRC starts from all ones and is inverted at the end.
    uint32_t c = 0xffffffffu;
    for (unsigned char b : bytes) c = table[(c ^ b) & 0xff] ^ (c >> 8);
    return c ^ 0xffffffffu;
}

// Highest byte first, as PNG wants its numbers: 32 becomes 00 00 00 20.
void Put32(std::string& out, uint32_t v) {
    for (int shift = 24; shift >= 0; shift -= 8) out += static_cast<char>((v >> shift) & 0xff);
}

// The length counts the data alone, but the checksum covers the type as well. The type must be
// four characters long.
void Chunk(std::string& out, const char* type, const std::string& data) {
    Put32(out, static_cast<uint32_t>(data.size()));
    const std::string typed = std::string(type) + data;
    out += typed;
    Put32(out, Crc(typed));
}

// The zlib stream of raw bytes: stored blocks of at most 65535 bytes.
std::string Stored(const std::string& raw) {
    std::string out = "\x78\x01";
    size_t at = 0;
    // The body runs once even for empty input, because the stream needs a final block. 70000 bytes
    // make two blocks, of 65535 and 4465 bytes, and only the second carries the final flag.
    do {
        const size_t n = raw.size() - at < 65535 ? raw.size() - at : 65535;
        out += static_cast<char>(at + n == raw.size() ? 1 : 0);
        out += static_cast<char>(n & 0xff);
        out += static_cast<char>(n >> 8);
        // The length goes low byte first and is then repeated with its bits inverted: 4465 is
        // written as 71 11 8e ee.
        out += static_cast<char>(~n & 0xff);
        out += static_cast<char>((~n >> 8) & 0xff);
        out.append(raw, at, n);
        at += n;
    } while (at < raw.size());
    // Adler-32 over the raw bytes without the block headers. Unlike the block lengths it is stored
    // high byte first.
    uint32_t a = 1, b = 0;
    for (unsigned char c : raw) {
        a = (a + c) % 65521;
        b = (b + a) % 65521;
    }
    Put32(out, (b << 16) | a);
    return out;
}

// Reads a number stored low byte first, as BMP has them. There is no bounds check, so the caller
// must know that at + size lies within bytes. The cast stops bytes above 127 from being
// sign-extended.
uint32_t Get(const std::string& bytes, size_t at, int size) {
    uint32_t v = 0;
    for (int i = size - 1; i >= 0; --i) v = (v << 8) | static_cast<unsigned char>(bytes[at + i]);
    return v;
}

// Counts the zero bits below the mask: 0xff00 gives 8. The test for a zero mask keeps the loop
// from running forever.
int Shift(uint32_t mask) {
    int shift = 0;
    while (mask && !(mask & 1)) {
        mask >>= 1;
        ++shift;
    }
    return shift;
}

// A PNG of the given header and raw scanlines (each led by its filter byte).
bool WritePngFile(const std::string& path, const std::string& header, const std::string& raw) {
    std::string out = "\x89PNG\r\n\x1a\n";
    Chunk(out, "IHDR", header);
    Chunk(out, "IDAT", Stored(raw));
    Chunk(out, "IEND", "");
    std::ofstream file(path, std::ios::binary);
    file << out;
    return bool(file.flush());
}

}  // namespace

// Writes a square picture whatever the shape of img. From 32 pixels to 48, columns 0 to 5 take
// source columns 0, 0, 1, 2, 2, 3; from 32 to 16, every second pixel is taken.
bool WritePng(const std::string& path, const Image& img, int size) {
    std::string header;
    Put32(header, static_cast<uint32_t>(size));
    Put32(header, static_cast<uint32_t>(size));
    // The explicit length is needed, as the string would otherwise end at the first zero byte.
    header += std::string("\x08\x06\x00\x00\x00", 5);  // 8-bit RGBA
    std::string raw;
    for (int y = 0; y < size; ++y) {
        raw += '\0';  // no filter
        for (int x = 0; x < size; ++x) {
            // Nearest pixel: the art's hard edges stay hard at every size.
            const Rgb c = img.get(x * img.w / size, y * img.h / size);
            // Clear pixels become four zero bytes, so no magenta is left under the zero alpha.
            const bool clear = c == kClear;
            raw += static_cast<char>(clear ? 0 : c.r);
            raw += static_cast<char>(clear ? 0 : c.g);
            raw += static_cast<char>(clear ? 0 : c.b);
            raw += static_cast<char>(clear ? 0 : 255);
        }
    }
    return WritePngFile(path, header, raw);
}

// Keeps the image's own size and has no alpha, so a pixel of the clear colour would show as that
// colour.
bool WriteOpaquePng(const std::string& path, const Image& img) {
    std::string header;
    Put32(header, static_cast<uint32_t>(img.w));
    Put32(header, static_cast<uint32_t>(img.h));
    header += std::string("\x08\x02\x00\x00\x00", 5);  // 8-bit RGB
    std::string raw;
    for (int y = 0; y < img.h; ++y) {
        raw += '\0';
        for (int x = 0; x < img.w; ++x) {
            const Rgb c = img.get(x, y);
            raw += static_cast<char>(c.r);
            raw += static_cast<char>(c.g);
            raw += static_cast<char>(c.b);
        }
    }
    return WritePngFile(path, header, raw);
}

// img is replaced only after every check has passed; on false it is unchanged. A file that cannot
// be opened reads as empty and fails the size test.
bool ReadFrameBmp(const std::string& path, Image& img) {
    std::ifstream file(path, std::ios::binary);
    const std::string bytes((std::istreambuf_iterator<char>(file)), std::istreambuf_iterator<char>());
    if (bytes.size() < 54 || bytes[0] != 'B' || bytes[1] != 'M') return false;
    const uint32_t offset = Get(bytes, 10, 4), headerSize = Get(bytes, 14, 4);
    const int w = static_cast<int>(Get(bytes, 18, 4));
    int h = static_cast<int>(Get(bytes, 22, 4));
    const int bits = static_cast<int>(Get(bytes, 28, 2));
    const uint32_t compression = Get(bytes, 30, 4);
    // A negative height marks rows stored from the top down; otherwise the bottom row comes first.
    const bool topDown = h < 0;
    if (topDown) h = -h;
    if (w <= 0 || h <= 0 || w > 4096 || h > 4096 || (bits != 24 && bits != 32)) return false;
    // Red, green, blue. The bytes lie in the order blue, green, red, and Get makes the first byte
    // the lowest.
    uint32_t masks[3] = {0xff0000u, 0xff00u, 0xffu};
    // Compression 3 brings its own masks in bytes 54 to 65, hence the minimum of 66 bytes.
    if (compression == 3 && headerSize >= 52 && bytes.size() >= 66)
        for (int i = 0; i < 3; ++i) masks[i] = Get(bytes, 54 + 4 * i, 4);
    else if (compression != 0 && compression != 3)
        return false;
    // Rows are padded to a multiple of four bytes: five pixels of 24 bits take 15 bytes and occupy
    // 16.
    const size_t stride = (static_cast<size_t>(w) * bits / 8 + 3) & ~size_t(3);
    // This one test keeps every pixel read below inside the file.
    if (offset + stride * h > bytes.size()) return false;
    img = Image(w, h);
    for (int y = 0; y < h; ++y) {
        const size_t row = offset + stride * (topDown ? y : h - 1 - y);
        for (int x = 0; x < w; ++x) {
            const uint32_t v = Get(bytes, row + static_cast<size_t>(x) * (bits / 8), bits / 8);
            Rgb c;
            // Masks out the channel and moves it down to bit 0: 0x302010 gives red 0x30. The cast
            // keeps eight bits, so the masks are taken to be no wider.
            c.r = static_cast<uint8_t>((v & masks[0]) >> Shift(masks[0]));
            c.g = static_cast<uint8_t>((v & masks[1]) >> Shift(masks[1]));
            c.b = static_cast<uint8_t>((v & masks[2]) >> Shift(masks[2]));
            img.set(x, y, c);
        }
    }
    return true;
}
