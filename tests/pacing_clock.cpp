// The frame pacer's schedule and the game clock's arithmetic, on a scripted
// clock: no test here waits for real time.

#include "frame/pacing.h"

#include "settings/settings.h"

#include "platform_test_helpers.h"

#include <cstring>

namespace {

class PacerTest : public testing::Test {
protected:
    void SetUp() override {
        ResetSettings();
        FakePacerClock::Install();
    }
    // The pacer microseconds at which WaitFrame returned.
    int64_t ReturnTime() { return FakePacerClock::now; }
};

TEST(FrameRate, PeriodAndClockStepForEachRate) {
    struct Case {
        int fps;
        uint32_t frameMicros;
        uint32_t msStep;
    } cases[] = {
        {60, 16666, 1092266}, {50, 20000, 1310720}, {30, 33333, 2184533}, {1, 1000000, 65536000},
        {0, 16666, 1092266},  {-5, 16666, 1092266}, {2000000, 0, 32},
    };
    for (const Case& c : cases) {
        EXPECT_EQ(FrameMicrosFor(c.fps), c.frameMicros) << c.fps;
        GameClock clock = {1, 2, 3};
        ResetGameClock(clock, c.fps);
        EXPECT_EQ(clock.msStep, c.msStep) << c.fps;
        EXPECT_EQ(clock.msFraction, 0u);
        EXPECT_EQ(clock.elapsedMs, 0u);
        ResetSettings();
        settings.defaultFps = c.fps;
        ResetFramePacer();
        EXPECT_EQ(framePacer.frameMicros, c.frameMicros) << c.fps;
    }
}

TEST(GameClockCount, FramesAddUpToMilliseconds) {
    struct Case {
        int fps;
        int frames;
        uint32_t elapsedMs;
    } cases[] = {
        {60, 1, 16},         {60, 60, 999},        // the fraction carries the rest
        {60, 61, 1016},      {60, 36000, 599999},  // ten minutes of pause
        {50, 1, 20},         {50, 50, 1000},       // exactly 20 ms a frame
        {50, 45000, 900000},
    };
    for (const Case& c : cases) {
        GameClock clock;
        ResetGameClock(clock, c.fps);
        for (int i = 0; i < c.frames; i++) AdvanceGameClock(clock);
        EXPECT_EQ(clock.elapsedMs, c.elapsedMs) << c.fps << " fps, " << c.frames << " frames";
        EXPECT_LT(clock.msFraction, 65536u);
        if (c.fps == 50) {
            EXPECT_EQ(clock.msFraction, 0u);
        }
    }
}

TEST(FrameRate, BelowOneIsRefusedAndSixtyKept) {
    struct Case {
        int fps;
        int kept;
        const char* message;
    } cases[] = {
        {0, 60, "ERROR:DEFAULT_FPS 0 is below 1, keeping 60 at StartUp()\n"},
        {-30, 60, "ERROR:DEFAULT_FPS -30 is below 1, keeping 60 at StartUp()\n"},
        {1, 1, ""},
        {50, 50, ""},
    };
    for (const Case& c : cases) {
        ResetSettings();
        settings.defaultFps = c.fps;
        testing::internal::CaptureStderr();
        CheckFrameRateSetting();
        EXPECT_EQ(testing::internal::GetCapturedStderr(), c.message);
        EXPECT_EQ(settings.defaultFps, c.kept);
    }
}

TEST_F(PacerTest, PacerMicrosCountFromTheFirstReading) {
    FakePacerClock::Install(10 * 1000000LL + 900000);
    ResetFramePacer();
    EXPECT_EQ(PacerMicros(), 0u);
    FakePacerClock::now = 11 * 1000000LL + 100000;  // microseconds below the base's
    EXPECT_EQ(PacerMicros(), 200000u);
    FakePacerClock::now = 15 * 1000000LL + 900001;
    EXPECT_EQ(PacerMicros(), 5000001u);
}

TEST_F(PacerTest, FirstWaitAfterAResetReturnsAtOnce) {
    FakePacerClock::Install(5000000, 0);
    ResetFramePacer();
    WaitFrame();
    EXPECT_EQ(FakePacerClock::reads, 1);
    EXPECT_EQ(FakePacerClock::idles, 0);
    EXPECT_EQ(framePacer.frameDeadline, 0);
    EXPECT_EQ(framePacer.firstFrame, 0);

    // And again after another reset, however late the schedule was.
    WaitFrame();
    FakePacerClock::now += 10000000;
    ResetFramePacer();
    const long before = FakePacerClock::reads;
    WaitFrame();
    EXPECT_EQ(FakePacerClock::reads - before, 1);
}

TEST_F(PacerTest, DeadlinesFollowTheScheduleAndOverrunsAreMadeUp) {
    FakePacerClock::Install(0, 7);  // each reading costs 7 us
    ResetFramePacer();
    WaitFrame();
    const int64_t start = framePacer.frameDeadline;
    // Work per frame in microseconds; frame 3 overruns by three periods.
    const int64_t work[] = {1000, 1000, 60000, 1000, 1000, 1000, 1000, 1000};
    std::vector<int64_t> returned;
    for (int64_t w : work) {
        FakePacerClock::now += w;
        WaitFrame();
        returned.push_back(ReturnTime());
    }
    EXPECT_EQ(framePacer.frameDeadline, start + 16666 * static_cast<int64_t>(returned.size()));
    for (size_t k = 0; k < returned.size(); k++)
        EXPECT_GE(returned[k], start + 16666 * static_cast<int64_t>(k + 1)) << "frame " << k + 1;
    // Before the overrun and once caught up, each frame ends at its deadline
    // (give or take the two readings that find it).
    EXPECT_LE(returned[0], start + 16666 + 14);
    EXPECT_LE(returned[1], start + 2 * 16666 + 14);
    EXPECT_LE(returned[5], start + 6 * 16666 + 14);
    EXPECT_LE(returned[7], start + 8 * 16666 + 14);
    // The frames after the overrun do not wait at all.
    EXPECT_GT(returned[2], start + 4 * 16666);
    EXPECT_EQ(returned[3], returned[2] + 1000 + 7);
    EXPECT_EQ(returned[4], returned[3] + 1000 + 7);
}

TEST_F(PacerTest, ScheduleStaysRightAcrossTheThirtyTwoBitWrap) {
    FakePacerClock::Install(123456789, 0);
    settings.defaultFps = 60;
    ResetFramePacer();
    WaitFrame();
    // About 71.6 minutes of frames, and some more.
    const int64_t frames = (int64_t{1} << 32) / 16666 + 600;
    int64_t late = 0, early = 0;
    for (int64_t k = 1; k <= frames; k++) {
        FakePacerClock::now += 500;
        WaitFrame();
        const int64_t elapsed = FakePacerClock::now - 123456789;
        const int64_t deadline = 16666 * k;
        if (elapsed < deadline) early++;
        if (elapsed > deadline) late++;
    }
    EXPECT_EQ(early, 0);
    EXPECT_EQ(late, 0);
    EXPECT_LT(PacerMicros(), 20000000u);  // the 32-bit count has wrapped
}

TEST_F(PacerTest, FrameRateTextAfterEachWindow) {
    settings.showFps = 1;
    framePacer.fpsText[0] = '\0';
    ResetFramePacer();
    WaitFrame();
    for (int k = 1; k <= 60; k++) WaitFrame();
    EXPECT_STREQ(framePacer.fpsText, "");  // 60 frames are 999960 us: the window is still open
    WaitFrame();
    EXPECT_STREQ(framePacer.fpsText, "60");
    // The next window starts where that one closed.
    strcpy(framePacer.fpsText, "xx");
    for (int k = 0; k < 60; k++) WaitFrame();
    EXPECT_STREQ(framePacer.fpsText, "xx");
    WaitFrame();
    EXPECT_STREQ(framePacer.fpsText, "60");

    // A reset starts a new window but keeps the text.
    ResetFramePacer();
    WaitFrame();
    WaitFrame();
    EXPECT_STREQ(framePacer.fpsText, "60");
    EXPECT_EQ(framePacer.fpsFrames, 1);

    // A stall is made up by frames that do not wait; more than 999 in one
    // window show as 999.
    FakePacerClock::now += 40000000;
    FakePacerClock::perRead = 1;
    for (int k = 0; k < 5000 && framePacer.fpsText[0] != '9'; k++) WaitFrame();
    EXPECT_STREQ(framePacer.fpsText, "999");
}

TEST_F(PacerTest, EveryFrameGivesThePlatformOneTurnAtLeast) {
    ResetFramePacer();
    WaitFrame();
    struct Case {
        int64_t work;  // microseconds spent on the frame
        long idles;    // calls of the platform's wait
        int64_t returnedAfterDeadline;
    } cases[] = {
        {1000, 1, 0},      // on time: one wait to the deadline
        {16666, 1, 0},     // right at the deadline: still one turn
        {20000, 1, 3334},  // late: one turn, with nothing left to wait
    };
    for (const Case& c : cases) {
        FakePacerClock::now = framePacer.frameDeadline + c.work;
        const long before = FakePacerClock::idles;
        WaitFrame();
        EXPECT_EQ(FakePacerClock::idles - before, c.idles) << c.work;
        EXPECT_EQ(FakePacerClock::now - framePacer.frameDeadline, c.returnedAfterDeadline) << c.work;
    }
}

TEST_F(PacerTest, FarBehindTheScheduleStartsAgainOnlyWhereThePlatformSaysSo) {
    struct Case {
        int limit;          // pacerLagLimitFrames
        int stalledFrames;  // frame periods one stall is late by
        bool startsAgain;   // the next frame waits a whole period from the stall's end
    } cases[] = {
        {0, 10, false},                  // the native builds make up every frame
        {0, 600, false}, {4, 3, false},  // a short stall is made up
        {4, 4, false},                   // up to the limit
        {4, 5, true},                    // a hidden page or a long stall is not
        {4, 600, true},
    };
    for (const Case& c : cases) {
        pacerLagLimitFrames = c.limit;
        FakePacerClock::Install(0, 0);
        ResetFramePacer();
        WaitFrame();
        FakePacerClock::now += 16666LL * (c.stalledFrames + 1);
        WaitFrame();
        const int64_t stallEnd = FakePacerClock::now;
        FakePacerClock::now += 1000;
        WaitFrame();
        const int64_t next = FakePacerClock::now;
        if (c.startsAgain)
            EXPECT_EQ(next, stallEnd + 16666) << c.limit << " " << c.stalledFrames;
        else
            EXPECT_EQ(next, stallEnd + 1000) << c.limit << " " << c.stalledFrames;
    }
}

TEST_F(PacerTest, RateTextIsLeftAloneWithoutShowFps) {
    settings.showFps = 0;
    strcpy(framePacer.fpsText, "");
    ResetFramePacer();
    for (int k = 0; k < 200; k++) WaitFrame();
    EXPECT_STREQ(framePacer.fpsText, "");
}

}  // namespace
