#pragma once
// Copying runs of 16-bit pixels fast on the handheld's ARMv4T, which has no
// unaligned word access: where the two ends share their alignment the run
// goes as 32-bit words, four or eight at a time (loads and stores of several
// registers), else pixel by pixel. The pixels written are the same either way.

#include <cstddef>
#include <cstdint>

// A word that may stand for any pixels in memory.
typedef uint32_t __attribute__((may_alias)) PixelPair;
typedef uint16_t __attribute__((may_alias)) PixelWord;

inline void CopyPixels16(uint16_t* to16, const uint16_t* from16, int count) {
    PixelWord* to = to16;
    const PixelWord* from = from16;
    if (count <= 0) return;
    if (((reinterpret_cast<uintptr_t>(to) ^ reinterpret_cast<uintptr_t>(from)) & 2) == 0) {
        if (reinterpret_cast<uintptr_t>(to) & 2) {
            *to++ = *from++;
            --count;
        }
        PixelPair* t = reinterpret_cast<PixelPair*>(to);
        const PixelPair* f = reinterpret_cast<const PixelPair*>(from);
        int pairs = count >> 1;
        for (; pairs >= 8; pairs -= 8, t += 8, f += 8) {
            const uint32_t a = f[0], b = f[1], c = f[2], d = f[3], e = f[4], g = f[5], h = f[6], i = f[7];
            t[0] = a;
            t[1] = b;
            t[2] = c;
            t[3] = d;
            t[4] = e;
            t[5] = g;
            t[6] = h;
            t[7] = i;
        }
        if (pairs >= 4) {
            const uint32_t a = f[0], b = f[1], c = f[2], d = f[3];
            t[0] = a;
            t[1] = b;
            t[2] = c;
            t[3] = d;
            t += 4;
            f += 4;
            pairs -= 4;
        }
        for (; pairs > 0; --pairs) *t++ = *f++;
        if (count & 1) *reinterpret_cast<PixelWord*>(t) = *reinterpret_cast<const PixelWord*>(f);
        return;
    }
    for (; count >= 4; count -= 4, to += 4, from += 4) {
        const uint16_t a = from[0], b = from[1], c = from[2], d = from[3];
        to[0] = a;
        to[1] = b;
        to[2] = c;
        to[3] = d;
    }
    for (; count > 0; --count) *to++ = *from++;
}
