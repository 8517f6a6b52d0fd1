// The meaning of the probe words, the offsets each output ignores, and the
// clock word, including the settings the divider field cannot hold.

#include "platform/hardware.h"

#include "platform_test_helpers.h"

#include <climits>

namespace {

TEST(TvOut, ProbeWordsGiveModeAndSize) {
    struct Case {
        uint16_t control, lines;
        TvOutMode mode;
        int width, height;
    } cases[] = {
        {0x0000, 0, TvOutLcd, 320, 240},
        {0x0000, 287, TvOutLcd, 320, 240},  // lines mean nothing without the TV bit
        {0xFEFF, 287, TvOutLcd, 320, 240},  // every bit but bit 8
        {0x0100, 287, TvOutPal, 360, 288},
        {0x8101, 287, TvOutPal, 360, 288},
        {0x0100, 239, TvOutNtsc, 360, 240},
        {0x0100, 240, TvOutOther, 0, 0},
        {0x0100, 0xFFFF, TvOutOther, 0, 0},
    };
    for (const Case& c : cases) {
        TvOut out = ClassifyTvOut(c.control, c.lines);
        EXPECT_EQ(out.mode, c.mode) << std::hex << c.control << " " << std::dec << c.lines;
        EXPECT_EQ(out.width, c.width);
        EXPECT_EQ(out.height, c.height);
    }
}

TEST(TvOut, EachModeKeepsOnlyTheOffsetsItUses) {
    struct Case {
        TvOutMode mode;
        int x, y;
    } cases[] = {
        {TvOutLcd, 0, 0},
        {TvOutPal, 20, 10},
        {TvOutNtsc, 20, 0},
        {TvOutOther, 20, 10},
    };
    for (const Case& c : cases) {
        unsigned char x = 20, y = 10;
        ApplyTvOutOffsets(c.mode, &x, &y);
        EXPECT_EQ(x, c.x) << c.mode;
        EXPECT_EQ(y, c.y) << c.mode;
    }
}

TEST(TvOut, EachModePrintsItsLine) {
    struct Case {
        TvOutMode mode;
        const char* line;
    } cases[] = {
        {TvOutLcd, "NO TVout, LCD mode\n"},
        {TvOutPal, "TVout PAL mode\n"},
        {TvOutNtsc, "TVout NTSC mode\n"},
        {TvOutOther, ""},
    };
    for (const Case& c : cases) {
        testing::internal::CaptureStdout();
        ReportTvOut(c.mode);
        fflush(stdout);
        EXPECT_EQ(testing::internal::GetCapturedStdout(), c.line);
    }
}

TEST(TvOut, OffTheHandheldTheProbeIsTheLcd) {
    testing::internal::CaptureStdout();
    TvOut out = DetectTvOut();
    fflush(stdout);
    EXPECT_EQ(testing::internal::GetCapturedStdout(), "NO TVout, LCD mode\n");
    EXPECT_EQ(out.mode, TvOutLcd);
    EXPECT_EQ(out.width, 320);
    EXPECT_EQ(out.height, 240);
}

TEST(CpuClock, WordForEachSetting) {
    struct Case {
        int megahertz;
        int word;
    } cases[] = {
        {66, 0x1204},   // M 26
        {200, 0x4904},  // M 81
        {20, 0x0004},   // M 8, the smallest the field holds
        {19, -1},       // M 7
        {648, 0xFF04},  // M 263, the largest
        {649, -1},      // M 264 would wrap to 0x0004
        {0, -1},       {-66, -1},
        {1432, -1},  // 1432 * 3000000 passes 2^32: must not wrap to a small clock
        {INT_MAX, -1}, {INT_MIN, -1},
    };
    for (const Case& c : cases) EXPECT_EQ(CpuClockWord(c.megahertz), c.word) << c.megahertz;
}

TEST(CpuClock, DesktopLeavesTheClockAloneAndSaysNothing) {
    if (!DesktopBuild) GTEST_SKIP() << "the handheld sets its clock";
    testing::internal::CaptureStdout();
    testing::internal::CaptureStderr();
    SetCpuClock(200);
    fflush(stdout);
    EXPECT_EQ(testing::internal::GetCapturedStdout(), "");
    EXPECT_EQ(testing::internal::GetCapturedStderr(), "");
}

}  // namespace
