#pragma once
// The handheld's control registers: the television-output probe at start-up,
// the processor clock after loading and the hand-over to its menu program at
// the end. The meaning of the register words is plain arithmetic that every
// build compiles; only the handheld build touches "/dev/mem".

#include <cstdint>

// Byte offsets of the 16-bit registers in the 64 KiB control block at 0xC0000000.
constexpr uint32_t ControlBlockBase = 0xC0000000u;
constexpr uint32_t ControlBlockSize = 0x10000u;
constexpr uint32_t RegDisplayControl = 0x2800;  // bit 8 set: television output on
constexpr uint32_t RegDisplayLines = 0x2818;    // display lines less one
constexpr uint32_t RegCpuPll = 0x0910;          // processor clock PLL setting

enum TvOutMode { TvOutLcd, TvOutPal, TvOutNtsc, TvOutOther };

// The probe's verdict and the display size that goes with it (0x0 keeps the current size).
struct TvOut {
    TvOutMode mode;
    int width;
    int height;
};

// What the display control word and the line count mean.
TvOut ClassifyTvOut(uint16_t displayControl, uint16_t displayLines);

// Prints the mode's line on standard output ("NO TVout, LCD mode" and the others).
void ReportTvOut(TvOutMode mode);

// Forces the picture offsets that the mode ignores: both on the LCD, y on NTSC.
void ApplyTvOutOffsets(TvOutMode mode, unsigned char* offsetX, unsigned char* offsetY);

// The PLL word for a clock in MHz, ((M - 8) << 8) | 4 with M = MHz * 3000000 / 7372800;
// -1 when M falls outside 8..263, which the 8-bit divider field cannot hold.
int CpuClockWord(int megahertz);

// Start-up step 1: probes the output, prints its line and returns the size.
// Off the handheld (and in the desktop build) this is the LCD.
TvOut DetectTvOut();

// Sets the processor clock once all loading is done; the desktop leaves its clock alone.
void SetCpuClock(int megahertz);

// Last step of shut-down: on the handheld, replaces the process with "gp2xmenu"
// from "/usr/gp2x"; returns only when that fails. The desktop simply returns.
void ReturnToMenu();
