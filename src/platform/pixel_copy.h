#pragma once
// Copying runs of 16-bit pixels fast on the handheld's ARMv4T, which has no
// unaligned word access: where the two ends share their alignment the run
// goes as 32-bit words, four or eight at a time (loads and stores of several
// registers), else pixel by pixel. The pixels written are the same either way.

#include <cstddef>
#include <cstdint>
#include <cstring>

// A word that may stand for any pixels in memory.
typedef uint32_t __attribute__((may_alias)) PixelPair;
typedef uint16_t __attribute__((may_alias)) PixelWord;

// count pixels where both ends are 4-byte aligned, as words: fixed-size
// copies that overlap in the middle (a pixel written twice is written the
// same), which the compiler makes loads and stores of several registers on
// ARM and vector moves on x86.
inline void CopyAlignedPixels(uint16_t* to16, const uint16_t* from16, int count) {
    uint8_t* to = static_cast<uint8_t*>(__builtin_assume_aligned(to16, 4));
    const uint8_t* from = static_cast<const uint8_t*>(__builtin_assume_aligned(from16, 4));
    const size_t bytes = static_cast<size_t>(count & ~1) * 2;
    if (bytes <= 8) {
        for (size_t i = 0; i < bytes; i += 4) memcpy(to + i, from + i, 4);
    } else if (bytes <= 16) {
        memcpy(to, from, 8);
        memcpy(to + bytes - 8, from + bytes - 8, 8);
    } else if (bytes <= 32) {
        memcpy(to, from, 16);
        memcpy(to + bytes - 16, from + bytes - 16, 16);
    } else if (bytes <= 64) {
        memcpy(to, from, 32);
        memcpy(to + bytes - 32, from + bytes - 32, 32);
    } else {
        memcpy(to, from, bytes);
    }
    if (count & 1) to16[count - 1] = from16[count - 1];
}

inline void CopyPixels16(uint16_t* to16, const uint16_t* from16, int count) {
    if (count <= 0) return;
    if (((reinterpret_cast<uintptr_t>(to16) ^ reinterpret_cast<uintptr_t>(from16)) & 2) == 0) {
        if (reinterpret_cast<uintptr_t>(to16) & 2) {
            *to16++ = *from16++;
            --count;
        }
        CopyAlignedPixels(to16, from16, count);
        return;
    }
    PixelWord* to = to16;
    const PixelWord* from = from16;
    for (; count >= 4; count -= 4, to += 4, from += 4) {
        const uint16_t a = from[0], b = from[1], c = from[2], d = from[3];
        to[0] = a;
        to[1] = b;
        to[2] = c;
        to[3] = d;
    }
    for (; count > 0; --count) *to++ = *from++;
}
