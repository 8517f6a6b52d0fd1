/*
 * Plain arithmetic on register words: it names the output mode, adjusts the offsets for it and
 * encodes the processor clock.
 */
#include "platform/hardware.h"

#include <cstdio>

TvOut ClassifyTvOut(uint16_t displayControl, uint16_t displayLines) {
    if ((displayControl & 0x0100) == 0) return {TvOutLcd, 320, 240};
    if (displayLines == 287) return {TvOutPal, 360, 288};
    if (displayLines == 239) return {TvOutNtsc, 360, 240};
    return {TvOutOther, 0, 0};
}

void ReportTvOut(TvOutMode mode) {
    switch (mode) {
    case TvOutLcd: printf("NO TVout, LCD mode\n"); break;
    case TvOutPal: printf("TVout PAL mode\n"); break;
    case TvOutNtsc: printf("TVout NTSC mode\n"); break;
    case TvOutOther: break;
    }
}

// PAL and unrecognised modes leave both offsets alone; a null pointer skips that offset.
void ApplyTvOutOffsets(TvOutMode mode, unsigned char* offsetX, unsigned char* offsetY) {
    if (mode == TvOutLcd) {
        if (offsetX) *offsetX = 0;
        if (offsetY) *offsetY = 0;
    } else if (mode == TvOutNtsc) {
        if (offsetY) *offsetY = 0;
    }
}

int CpuClockWord(int megahertz) {
    if (megahertz <= 0) return -1;
    // 64 bits: a large setting must be refused, not wrapped into a small clock.
    uint64_t m = static_cast<uint64_t>(megahertz) * 3000000u / 7372800u;
    // This accepts 20 to 648 MHz. For 200 MHz, M is 81 and the word is (73 << 8) | 4 = 18692.
    if (m < 8 || m > 263) return -1;
    return static_cast<int>(((m - 8) << 8) | 4);
}
