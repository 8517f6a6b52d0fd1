// A pad as the game reads it, driven through SDL2's virtual joystick: on the
// desktop every make comes in the game-controller layout and is mapped onto
// the handheld's buttons; the handheld reads its own numbering as before.

#include "input/input.h"

#include "input/devices.h"

#include "input/controls.h"
#include "settings/settings.h"

#include "input/events.h"

#include "platform_test_helpers.h"
#include "virtual_pad.h"

#include <cstring>
#include <vector>

namespace {

// Layout buttons and sticks, as SDL2 numbers them.
enum {
    South,
    East,
    West,
    North,
    Back,
    Guide,
    Start,
    LeftStick,
    RightStick,
    LeftShoulder,
    RightShoulder,
    DpadUp,
    DpadDown,
    DpadLeft,
    DpadRight
};

std::vector<int> Flags(const CInput& in) {
    const int all[InputCount] = {in.up,          in.down,        in.left,         in.right,
                                 in.buttonB,     in.buttonA,     in.buttonX,      in.buttonY,
                                 in.buttonStart, in.buttonVolUp, in.buttonVolDown};
    std::vector<int> on;
    for (int i = 0; i < InputCount; i++)
        if (all[i]) on.push_back(i);
    return on;
}

class PadTest : public testing::Test {
protected:
    VirtualPad pad;
    CInput* input = nullptr;

    void SetUp() override {
        unsetenv("SDL12COMPAT_USE_GAME_CONTROLLERS");
        // SDL2 hears a pad only while one of its windows has the focus, and
        // the dummy driver's window never has it.
        setenv("SDL_JOYSTICK_ALLOW_BACKGROUND_EVENTS", "1", 1);
        PreparePads();
        if (!pad.Attach()) GTEST_SKIP() << "SDL2 cannot make a virtual pad here";
        testing::internal::CaptureStdout();
        input = CInputInit(0, 1);
        fflush(stdout);
        opened = testing::internal::GetCapturedStdout();
        ASSERT_NE(input, nullptr);
        ASSERT_NE(input->joystick, nullptr) << "the virtual pad is joystick 0";
        for (int i = 0; i < InputCount; i++) input->oneShot[i] = i > InputRight ? 1 : 0;
    }
    void TearDown() override {
        if (input) ClosePad(input->joystick);
        free(input);
        pad.Detach();
        SDL_Quit();
    }
    // The flags of one update.
    std::vector<int> Read() {
        CInputUpdate(input, 0);
        return Flags(*input);
    }
    // The handheld button the event of one press and release of a layout
    // button names (-1: an event that names none).
    int EventOfPress(int button) {
        pad.Button(button, true);
        pad.Button(button, false);
        SDL_PumpEvents();
        int handheld = -2, other = -2, seen = -2;
        while (NextEvent(&handheld, &other))
            if (handheld != -1 || seen == -2) seen = handheld;
        return seen;
    }
    std::string opened;
};

TEST_F(PadTest, EveryLayoutButtonLandsOnItsHandheldButton) {
    if (!DesktopBuild) GTEST_SKIP() << "the handheld reads its own buttons, not the game-controller layout";
    EXPECT_EQ(opened, "");
    struct Case {
        int button;
        std::vector<int> flags;
    } cases[] = {
        {South, {InputB}},
        {East, {InputA}},
        {West, {InputX}},
        {North, {InputY}},
        {Start, {InputStart}},
        {DpadUp, {InputUp}},
        {DpadDown, {InputDown}},
        {DpadLeft, {InputLeft}},
        {DpadRight, {InputRight}},
        // Nothing in the game for these; the shoulders are the handheld's L and R.
        {Back, {}},
        {Guide, {}},
        {LeftStick, {}},
        {RightStick, {}},
        {LeftShoulder, {}},
        {RightShoulder, {}},
    };
    for (const Case& c : cases) {
        pad.Button(c.button, true);
        EXPECT_EQ(Read(), c.flags) << "button " << c.button;
        pad.Button(c.button, false);
        EXPECT_EQ(Read(), std::vector<int>{}) << "button " << c.button << " let go";
    }
}

TEST_F(PadTest, ThePadsButtonsKeepTheOneShotRule) {
    if (!DesktopBuild) GTEST_SKIP() << "the handheld reads its own buttons, not the game-controller layout";
    pad.Button(South, true);
    EXPECT_EQ(Read(), std::vector<int>{InputB});
    EXPECT_EQ(Read(), std::vector<int>{});  // still held: reported once
    pad.Button(DpadRight, true);
    EXPECT_EQ(Read(), std::vector<int>{InputRight});
    EXPECT_EQ(Read(), std::vector<int>{InputRight});  // a held direction every frame
    pad.Button(South, false);
    pad.Button(DpadRight, false);
    EXPECT_EQ(Read(), std::vector<int>{});
    pad.Button(South, true);
    EXPECT_EQ(Read(), std::vector<int>{InputB});
}

TEST_F(PadTest, TheLeftStickLeansPastItsDeadZone) {
    if (!DesktopBuild) GTEST_SKIP() << "the handheld has no stick";
    struct Case {
        int x, y;
        std::vector<int> flags;
    } cases[] = {
        {0, 0, {}},
        {30000, 0, {InputRight}},
        {-30000, 0, {InputLeft}},
        {0, -30000, {InputUp}},
        {0, 30000, {InputDown}},
        {-32768, 32767, {InputDown, InputLeft}},
        {8000, -8000, {}},  // resting slack
        {-11000, 11000, {}},
        {13000, 0, {InputRight}},
    };
    for (const Case& c : cases) {
        pad.Axis(0, c.x);
        pad.Axis(1, c.y);
        EXPECT_EQ(Read(), c.flags) << c.x << "," << c.y;
    }
}

TEST_F(PadTest, ButtonEventsNameTheHandheldButtons) {
    if (!DesktopBuild) GTEST_SKIP() << "the handheld's button events carry its own numbering";
    // Events flow once the video runs, as in the game.
    ASSERT_EQ(SDL_InitSubSystem(SDL_INIT_VIDEO), 0);
    ASSERT_NE(SDL_SetVideoMode(320, 240, 16, 0), nullptr);
    SDL_JoystickEventState(SDL_ENABLE);
    // Start pauses and resumes through the event pump, so its event must say START.
    struct Case {
        int button, handheld;
    } cases[] = {{Start, JoyButtonStart}, {North, JoyButtonY}, {South, 13}, {DpadRight, 6}, {Guide, -1}};
    for (const Case& c : cases) {
        EXPECT_EQ(EventOfPress(c.button), c.handheld) << "button " << c.button;
    }
}

TEST_F(PadTest, AMovedButtonPressesItsControlAndTheEventsFollow) {
    if (!DesktopBuild) GTEST_SKIP() << "the handheld's buttons are fixed";
    // Dig and quit swapped, pause on the right shoulder.
    settings.padControls[ControlDig] = PadY;
    settings.padControls[ControlQuit] = PadA;
    settings.padControls[ControlPause] = PadRightShoulder;
    ApplyControls();
    struct Case {
        int button;
        std::vector<int> flags;
    } cases[] = {
        {North, {InputB}}, {South, {InputY}}, {RightShoulder, {InputStart}},
        {Start, {}},       {East, {InputA}},  {DpadLeft, {InputLeft}},
    };
    for (const Case& c : cases) {
        pad.Button(c.button, true);
        EXPECT_EQ(Read(), c.flags) << "button " << c.button;
        pad.Button(c.button, false);
        Read();
    }
    EXPECT_EQ(LastInputDevice(), DevicePad) << "a pad button makes the pad the device in use";
    ASSERT_EQ(SDL_InitSubSystem(SDL_INIT_VIDEO), 0);
    ASSERT_NE(SDL_SetVideoMode(320, 240, 16, 0), nullptr);
    SDL_JoystickEventState(SDL_ENABLE);
    struct Event {
        int button, handheld;
    } events[] = {{RightShoulder, JoyButtonStart}, {Start, -1}, {South, JoyButtonY}, {Back, JoyButtonSelect}};
    for (const Event& c : events) {
        EXPECT_EQ(EventOfPress(c.button), c.handheld) << "button " << c.button;
    }
}

TEST_F(PadTest, SelectAndStartHeldForASecondAskToLeave) {
    if (!DesktopBuild) GTEST_SKIP() << "the handheld's own buttons have no layout to map";
    ASSERT_EQ(SDL_InitSubSystem(SDL_INIT_VIDEO), 0);
    ASSERT_NE(SDL_SetVideoMode(320, 240, 16, 0), nullptr);
    // The pad's events as the library queues them, in the layout's numbers.
    const auto press = [](int button, bool down) {
        SDL_Event event;
        memset(&event, 0, sizeof event);
        event.type = down ? SDL_JOYBUTTONDOWN : SDL_JOYBUTTONUP;
        event.jbutton.button = static_cast<Uint8>(button);
        event.jbutton.state = down ? SDL_PRESSED : SDL_RELEASED;
        SDL_PushEvent(&event);
    };
    // One pump of the queue a frame, as every screen does: the frame on which
    // it asks to leave, or 0 when it never does within the frames.
    const auto quitFrame = [&](int frames, int releaseAt) {
        for (int frame = 1; frame <= frames; ++frame) {
            if (frame == releaseAt) press(Back, false);
            int button, other, quit = 0;
            while (NextEvent(&button, &other)) quit |= other == PlatformEventQuit;
            if (quit) return frame;
        }
        return 0;
    };
    struct Case {
        const char* what;
        std::vector<int> held;
        int releaseAt, quitAt;
    } cases[] = {
        {"both held", {Back, Start}, 0, ExitHoldFrames},
        {"let go a frame early", {Back, Start}, ExitHoldFrames, 0},
        {"START alone (the pause)", {Start}, 0, 0},
        {"SELECT alone", {Back}, 0, 0},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        for (int button : c.held) press(button, true);
        EXPECT_EQ(quitFrame(ExitHoldFrames + 5, c.releaseAt), c.quitAt);
        for (int button : c.held) press(button, false);
        quitFrame(1, 0);
    }
    // Held on, it asks once a second, not in every frame after.
    press(Back, true);
    press(Start, true);
    EXPECT_EQ(quitFrame(ExitHoldFrames, 0), ExitHoldFrames);
    EXPECT_EQ(quitFrame(ExitHoldFrames - 1, 0), 0);
    press(Back, false);
    press(Start, false);
    quitFrame(1, 0);
}

TEST_F(PadTest, AskingForAPadThatIsNotThereStillSaysSo) {
    if (!DesktopBuild) GTEST_SKIP() << "the handheld says it whenever a pad does not open";
    testing::internal::CaptureStdout();
    CInput* other = CInputInit(3, 1);
    fflush(stdout);
    EXPECT_EQ(testing::internal::GetCapturedStdout(), "Couldn't open joystick \n");
    ASSERT_NE(other, nullptr);
    EXPECT_EQ(other->joystick, nullptr);
    free(other);
}

TEST_F(PadTest, TheHandheldReadsItsOwnNumbering) {
    if (DesktopBuild) GTEST_SKIP() << "the desktop reads every pad in the game-controller layout";
    // No layout on the handheld: button k is the handheld's button k.
    struct Case {
        int button;
        std::vector<int> flags;
    } cases[] = {{0, {InputUp}}, {13, {InputB}}, {12, {InputA}}, {8, {InputStart}}, {1, {}}, {11, {}}};
    for (const Case& c : cases) {
        pad.Button(c.button, true);
        EXPECT_EQ(Read(), c.flags) << "button " << c.button;
        pad.Button(c.button, false);
        Read();
    }
    pad.Axis(0, 30000);
    EXPECT_EQ(Read(), std::vector<int>{}) << "the handheld has no stick";
}

}  // namespace
