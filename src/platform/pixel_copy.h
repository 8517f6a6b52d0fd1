#pragma once
// Copying runs of 16-bit pixels fast on the handheld's ARMv4T, which has no
// unaligned word access, and no slower on x86: where the two ends share
// their alignment the run goes as 32-bit words (loads and stores of several
// registers). The pixels written are the same either way.

#include <cstddef>
#include <cstdint>
#include <cstring>

// Two pixels as one word, that may stand for any pixels in memory.
typedef uint32_t __attribute__((may_alias)) PixelPair;

// bytes (8 or more) as two copies of a size the compiler knows, overlapping
// in the middle (a byte written twice is written the same), ends aligned to
// Alignment bytes: the compiler makes them loads and stores of several
// registers on ARM when 4-aligned, halfwords otherwise, vector moves on x86.
template <int Alignment>
__attribute__((always_inline)) inline void CopyOverlapping(void* to16, const void* from16, size_t bytes) {
    uint8_t* to = static_cast<uint8_t*>(__builtin_assume_aligned(to16, Alignment));
    const uint8_t* from = static_cast<const uint8_t*>(__builtin_assume_aligned(from16, Alignment));
    if (bytes <= 16) {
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
}

// count pixels where both ends are 4-byte aligned, as words.
__attribute__((always_inline)) inline void CopyAlignedPixels(uint16_t* to, const uint16_t* from, int count) {
    const size_t bytes = static_cast<size_t>(count & ~1) * 2;
    if (bytes < 8) {
        if (bytes) memcpy(__builtin_assume_aligned(to, 4), __builtin_assume_aligned(from, 4), 4);
    } else {
        CopyOverlapping<4>(to, from, bytes);
    }
    if (count & 1) to[count - 1] = from[count - 1];
}

// Where words pay for their test: a 64-bit processor copies unaligned
// memory about as fast, so only its longer runs take them; the handheld's
// ARMv4T gains from words in any run that has a few.
constexpr int ShortestWordRun = sizeof(void*) >= 8 ? 12 : 4;

// Any run: the shortest pixel by pixel, long ones whose ends share their
// alignment as words, the others as halfwords.
__attribute__((always_inline)) inline void CopyPixels16(uint16_t* to, const uint16_t* from, int count) {
    if (count < 4) {
        for (int i = 0; i < count; ++i) to[i] = from[i];
        return;
    }
    if (count >= ShortestWordRun &&
        ((reinterpret_cast<uintptr_t>(to) ^ reinterpret_cast<uintptr_t>(from)) & 2) == 0) {
        if (reinterpret_cast<uintptr_t>(to) & 2) {
            *to++ = *from++;
            --count;
        }
        CopyAlignedPixels(to, from, count);
        return;
    }
    CopyOverlapping<2>(to, from, static_cast<size_t>(count) * sizeof(uint16_t));
}
