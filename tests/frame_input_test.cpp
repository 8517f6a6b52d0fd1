// One frame's input record as ReadFrameInput fills it: the frame's events in
// order, the stop at the event that answers, the close request, and the
// devices sampled only when asked, with the one-shot memory left alone
// otherwise.

#include "input/frame_input.h"

#include "input/events.h"
#include "input/input.h"

#include <gtest/gtest.h>

#include <cstring>
#include <set>
#include <vector>

// Beside FrameEvent itself, where the comparisons of vectors find it.
static bool operator==(const FrameEvent& a, const FrameEvent& b) {
    return a.button == b.button && a.other == b.other;
}

namespace {

// The queue a test lays out: (button, other) pairs, then the empty queue.
std::vector<FrameEvent> queue;
size_t next = 0;
int reads = 0;  // NextEvent calls, the empty ones too

int ScriptedEvents(int* button, int* other) {
    ++reads;
    if (next >= queue.size()) {
        *button = -1;
        *other = PlatformEventNone;
        return 0;
    }
    *button = queue[next].button;
    *other = queue[next].other;
    ++next;
    return 1;
}

std::set<int> held;
int samples = 0;

void ScriptedDevices(const CInput*, InputDevices* devices) {
    ++samples;
    memset(devices, 0, sizeof *devices);
    for (int control : held) HoldInput(devices, control);
}

class FrameInputTest : public testing::Test {
protected:
    CInput input{};
    FrameInput frame{};

    void SetUp() override {
        for (int i = InputB; i < InputCount; ++i) input.oneShot[i] = 1;
        input.padIndex = -1;
        queue.clear();
        next = 0;
        reads = samples = 0;
        held.clear();
        eventSource = ScriptedEvents;
        inputReadDevices = ScriptedDevices;
    }

    std::vector<FrameEvent> Events() const { return {frame.events, frame.events + frame.eventCount}; }
};

int AnswersStart(int button, int) {
    return button == JoyButtonStart;
}

}  // namespace

TEST_F(FrameInputTest, KeepsTheEventsThatCountInOrderThenSamplesTheDevices) {
    queue = {{JoyButtonStart, PlatformEventNone},
             {-1, PlatformEventNone},  // a mouse move, say: changes nothing
             {-1, PlatformEventFocusLost},
             {JoyButtonVolUp, PlatformEventNone}};
    held = {InputLeft, InputB};
    ReadFrameInput(&input, 1, nullptr, frame);
    const std::vector<FrameEvent> want = {{JoyButtonStart, PlatformEventNone},
                                          {-1, PlatformEventFocusLost},
                                          {JoyButtonVolUp, PlatformEventNone}};
    EXPECT_EQ(Events(), want);
    EXPECT_EQ(reads, 5);  // the queue read to its end, as the game's pump did
    EXPECT_EQ(samples, 1);
    EXPECT_EQ(frame.devicesRead, 1);
    EXPECT_EQ(frame.quit, 0);
    for (int i = 0; i < InputCount; ++i) EXPECT_EQ(frame.controls[i], i == InputLeft || i == InputB) << i;
}

TEST_F(FrameInputTest, StopsAtTheEventThatAnswersAndLeavesTheRestQueued) {
    queue = {{JoyButtonVolDown, PlatformEventNone},
             {JoyButtonStart, PlatformEventNone},
             {JoyButtonY, PlatformEventNone}};
    ReadFrameInput(&input, 0, AnswersStart, frame);
    const std::vector<FrameEvent> first = {{JoyButtonVolDown, PlatformEventNone},
                                           {JoyButtonStart, PlatformEventNone}};
    EXPECT_EQ(Events(), first);
    ReadFrameInput(&input, 0, AnswersStart, frame);
    const std::vector<FrameEvent> second = {{JoyButtonY, PlatformEventNone}};
    EXPECT_EQ(Events(), second);
    EXPECT_EQ(samples, 0);
}

TEST_F(FrameInputTest, ACloseRequestSetsQuitAndTheDevicesAreNotRead) {
    queue = {{-1, PlatformEventQuit}, {JoyButtonStart, PlatformEventNone}};
    held = {InputRight};
    ReadFrameInput(&input, 1, nullptr, frame);
    EXPECT_EQ(frame.eventCount, 2);
    EXPECT_EQ(frame.quit, 1);
    EXPECT_EQ(quitRequested, 1);
    EXPECT_EQ(frame.devicesRead, 0);
    EXPECT_EQ(samples, 0);
    EXPECT_EQ(frame.controls[InputRight], 0);
}

TEST_F(FrameInputTest, MoreEventsThanTheRoomWaitForTheNextFrame) {
    for (int i = 0; i < FrameEventRoom + 3; ++i)
        queue.push_back({i % 2 ? JoyButtonVolUp : JoyButtonVolDown, 0});
    ReadFrameInput(&input, 0, nullptr, frame);
    EXPECT_EQ(frame.eventCount, FrameEventRoom);
    ReadFrameInput(&input, 0, nullptr, frame);
    EXPECT_EQ(frame.eventCount, 3);
    EXPECT_EQ(frame.events[0].button, FrameEventRoom % 2 ? JoyButtonVolUp : JoyButtonVolDown);
}

// Frames the rules do not read (a stun, a climb) leave the one-shot memory
// where it was: B pressed and held through them is still a new press on the
// first frame read, and only there.
TEST_F(FrameInputTest, UnreadFramesLeaveTheOneShotMemoryAlone) {
    struct Step {
        int read, holdB, reported;
    } steps[] = {
        {1, 0, 0}, {0, 1, 0}, {0, 1, 0}, {1, 1, 1}, {1, 1, 0}, {0, 0, 0}, {1, 1, 0},
    };
    int n = 0;
    for (const Step& s : steps) {
        SCOPED_TRACE(n++);
        held.clear();
        if (s.holdB) held.insert(InputB);
        ReadFrameInput(&input, s.read, nullptr, frame);
        EXPECT_EQ(frame.devicesRead, s.read);
        EXPECT_EQ(frame.controls[InputB], s.reported);
    }
    EXPECT_EQ(samples, 4);
}
