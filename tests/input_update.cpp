// CInputUpdate over scripted frames of device states: one-shot buttons,
// held directions, suppression, a key and a button held together.

#include "input/input.h"

#include "input/devices.h"

#include "settings/settings.h"

#include "platform_test_helpers.h"

#include <cstring>

namespace {

// One frame of a script: what is held, whether the update is suppressed,
// and the flags it must report (indices of InputIndex).
struct Frame {
    // Joystick button numbers, used directly as indices into the device table.
    std::vector<int> buttons;
    // SDL key symbols, used as indices in the same way.
    std::vector<int> keys;
    int suppress;
    // A complete list: any flag not named here must read 0 in this frame.
    std::vector<int> expect;
};

// The device hook receives no script of its own, so Run and ScriptedDevices share these two. The
// pointer is set only while Run is looping, and it points at Run's own copy of the frames.
std::vector<Frame>* script = nullptr;
size_t scriptFrame = 0;

// Takes the place of the real device reader. It only writes ones, so whatever is not held relies
// on the arrays arriving zeroed.
void ScriptedDevices(const CInput*, InputDevices* devices) {
    const Frame& f = (*script)[scriptFrame];
    for (int b : f.buttons) devices->buttons[b] = 1;
    for (int k : f.keys) devices->keys[k] = 1;
}

int Flag(const CInput& in, int index) {
    // The order has to match InputIndex, because the index picks straight from this array.
    const int flags[InputCount] = {in.up,          in.down,        in.left,         in.right,
                                   in.buttonB,     in.buttonA,     in.buttonX,      in.buttonY,
                                   in.buttonStart, in.buttonVolUp, in.buttonVolDown};
    return flags[index];
}

class InputTest : public testing::Test {
protected:
    // Borrowed from inputState; FreeInput releases it, so the tests must not free it themselves.
    CInput* input = nullptr;
    void SetUp() override {
        ResetSettings();
        // Has to be off before InitInput runs, so that a pad plugged into the test machine is not
        // opened.
        settings.joyEnabled = 0;
        InitInput();
        input = inputState;
        ASSERT_NE(input, nullptr);
        // From here on CInputUpdate gets its devices from the script, not from SDL.
        inputReadDevices = ScriptedDevices;
    }
    void TearDown() override { FreeInput(); }
    void Run(const char* name, std::vector<Frame> frames) {
        // Each script starts from a fresh memory of held buttons.
        memset(input->wasDown, 0, sizeof input->wasDown);
        script = &frames;
        // The loop counts with the shared index itself, which is how ScriptedDevices knows the
        // frame to play.
        for (scriptFrame = 0; scriptFrame < frames.size(); scriptFrame++) {
            CInputUpdate(input, frames[scriptFrame].suppress);
            // All flags are checked in each frame, so a press that leaks into another flag fails
            // as well.
            for (int i = 0; i < InputCount; i++) {
                const Frame& f = frames[scriptFrame];
                const int want = std::count(f.expect.begin(), f.expect.end(), i) ? 1 : 0;
                EXPECT_EQ(Flag(*input, i), want) << name << ": frame " << scriptFrame + 1 << ", flag " << i;
            }
        }
        script = nullptr;
    }
};

// An unsuppressed frame with nothing held. It makes the update forget held buttons, so the next
// press counts as new.
const Frame Idle = {{}, {}, 0, {}};

std::vector<Frame> Repeat(const Frame& f, int n) {
    return std::vector<Frame>(n, f);
}

std::vector<Frame> Join(std::initializer_list<std::vector<Frame>> parts) {
    std::vector<Frame> all;
    for (const auto& p : parts) all.insert(all.end(), p.begin(), p.end());
    return all;
}

TEST_F(InputTest, ButtonsReportOncePerPressDirectionsEveryFrame) {
    // By itself this is a B that is already held and so reports nothing; firstB is the same frame
    // with the press reported.
    const Frame holdB = {{13}, {}, 0, {}};
    Frame firstB = holdB;
    firstB.expect = {InputB};
    // Thirteen frames in all: one press, nine silent holds, one release, then a second press and
    // its hold.
    Run("B held ten frames, released, pressed again",
        Join({{firstB}, Repeat(holdB, 9), {Idle}, {firstB}, {holdB}}));

    const Frame holdRight = {{6}, {}, 0, {InputRight}};
    // The same ten frames that report B once must report a direction ten times.
    Run("pad right held ten frames", Repeat(holdRight, 10));

    const Frame holdUpKey = {{}, {SDLK_UP}, 0, {InputUp}};
    Run("up key held", Join({Repeat(holdUpKey, 3), {Idle}, Repeat(holdUpKey, 2)}));
}

TEST_F(InputTest, KeyAndButtonTogetherAreOnePress) {
    // What is remembered is the flag, not the source. In the fourth frame the button gives way to
    // the key, yet B never stopped being held, so only the press after the idle frame fires.
    Run("space and button 13 together, then the key let go", {{{13}, {SDLK_SPACE}, 0, {InputB}},
                                                              {{13}, {SDLK_SPACE}, 0, {}},
                                                              {{13}, {}, 0, {}},
                                                              {{}, {SDLK_SPACE}, 0, {}},
                                                              Idle,
                                                              {{}, {SDLK_SPACE}, 0, {InputB}}});
    Run("key first, button joins, key leaves",
        {{{}, {SDLK_RETURN}, 0, {InputX}}, {{14}, {SDLK_RETURN}, 0, {}}, {{14}, {}, 0, {}}});
}

TEST_F(InputTest, SuppressionReadsNothingAndKeepsTheMemory) {
    Run("B held through suppressed frames does not fire again",
        {{{13}, {}, 0, {InputB}}, {{13}, {}, 1, {}}, {{13}, {}, 1, {}}, {{13}, {}, 0, {}}});
    // The release in the second frame goes unseen, so the third frame is still the old press. It
    // takes an idle frame that is really read to make B fire again.
    Run("let go only while suppressed: still counts as held",
        {{{13}, {}, 0, {InputB}}, {{}, {}, 1, {}}, {{13}, {}, 0, {}}, Idle, {{13}, {}, 0, {InputB}}});
    // The suppressed frame leaves no trace in the memory, so the first frame that is read sees a
    // new press.
    Run("pressed while suppressed fires after", {{{13}, {}, 1, {}}, {{13}, {}, 0, {InputB}}});
    Run("directions read 0 while suppressed", {{{0, 6}, {SDLK_DOWN}, 0, {InputUp, InputRight, InputDown}},
                                               {{0, 6}, {SDLK_DOWN}, 1, {}},
                                               {{0, 6}, {SDLK_DOWN}, 0, {InputUp, InputRight, InputDown}}});
}

TEST_F(InputTest, EachButtonAndKeyFeedsItsFlag) {
    struct Source {
        int button;  // -1: none
        int key;     // -1: none
        int index;
    } sources[] = {
        {0, SDLK_UP, InputUp},       {4, SDLK_DOWN, InputDown}, {2, SDLK_LEFT, InputLeft},
        {6, SDLK_RIGHT, InputRight}, {13, SDLK_SPACE, InputB},  {12, SDLK_BACKSPACE, InputA},
        {14, SDLK_RETURN, InputX},   {15, -1, InputY},          {8, -1, InputStart},
        {16, -1, InputVolUp},        {17, -1, InputVolDown},
    };
    for (const Source& s : sources) {
        // The four directions come first in InputIndex, so this separates flags that repeat while
        // held from flags that report once.
        const bool held = s.index <= InputRight;
        Frame b = {{s.button}, {}, 0, {s.index}};
        // The second frame of the same hold: a direction is expected again, a button is not.
        Frame b2 = {{s.button}, {}, 0, held ? std::vector<int>{s.index} : std::vector<int>{}};
        Run(("button " + std::to_string(s.button)).c_str(), {b, b2, Idle});
        // Y, START and the two volume flags have no key in this table.
        if (s.key < 0) continue;
        Frame k = {{}, {s.key}, 0, {s.index}};
        Frame k2 = {{}, {s.key}, 0, held ? std::vector<int>{s.index} : std::vector<int>{}};
        Run(("key " + std::to_string(s.key)).c_str(), {k, k2, Idle});
    }
}

TEST_F(InputTest, ButtonsOutsideTheTableAreNeverRead) {
    // With the eleven buttons of the table above, these seven make up the numbers 0 to 17. The
    // second frame shows that holding them stays silent too.
    Run("diagonals and spare buttons",
        {{{1, 3, 5, 7, 9, 10, 11}, {}, 0, {}}, {{1, 3, 5, 7, 9, 10, 11}, {}, 0, {}}});
}

TEST_F(InputTest, DesktopKeysStandInForTheMissingButtons) {
    if (!DesktopBuild) GTEST_SKIP() << "the handheld has no keyboard";
    struct StandIn {
        int key;
        int index;
    } standIns[] = {
        {SDLK_p, InputStart},       {SDLK_ESCAPE, InputStart},     {SDLK_q, InputY},
        {SDLK_PLUS, InputVolUp},    {SDLK_EQUALS, InputVolUp},     {SDLK_KP_PLUS, InputVolUp},
        {SDLK_MINUS, InputVolDown}, {SDLK_KP_MINUS, InputVolDown},
    };
    for (const StandIn& s : standIns)
        Run(("key " + std::to_string(s.key)).c_str(),
            {{{}, {s.key}, 0, {s.index}}, {{}, {s.key}, 0, {}}, Idle, {{}, {s.key}, 0, {s.index}}});
    // Button, P and Escape feed one flag, so passing the hold from one to another gives a single
    // press.
    Run("P and START together",
        {{{8}, {SDLK_p}, 0, {InputStart}}, {{8}, {}, 0, {}}, {{}, {SDLK_ESCAPE}, 0, {}}});
    Run("Return with Alt held switches the window, not X",
        {{{}, {SDLK_LALT, SDLK_RETURN}, 0, {}},
         {{}, {SDLK_RALT, SDLK_RETURN}, 0, {}},
         {{}, {SDLK_RETURN}, 0, {}},  // Alt let go first: still the switch
         Idle,
         {{}, {SDLK_RETURN}, 0, {InputX}},
         {{}, {SDLK_RETURN, SDLK_LALT}, 0, {}},  // Alt added to a held Return: no new press
         Idle,
         {{14}, {SDLK_LALT, SDLK_RETURN}, 0, {InputX}}});  // the pad's X is not the key
}

TEST_F(InputTest, HandheldReadsOnlyItsOwnKeys) {
    if (DesktopBuild) GTEST_SKIP() << "the desktop has stand-in keys";
    Run("desktop stand-ins do nothing", {{{}, {SDLK_p, SDLK_ESCAPE, SDLK_q, SDLK_PLUS, SDLK_MINUS}, 0, {}}});
}

TEST(InputInit, StartsClearWithButtonsOneShot) {
    ResetSettings();
    settings.joyEnabled = 0;
    testing::internal::CaptureStdout();
    InitInput();
    // Output from C's stdio may still sit in its buffer, and must be flushed to land in the
    // capture.
    fflush(stdout);
    EXPECT_EQ(testing::internal::GetCapturedStdout(), "");
    ASSERT_NE(inputState, nullptr);
    EXPECT_EQ(inputState->joystick, nullptr);
    // In InputIndex order: the four directions repeat, the seven buttons report once.
    const int oneShot[InputCount] = {0, 0, 0, 0, 1, 1, 1, 1, 1, 1, 1};
    for (int i = 0; i < InputCount; i++) {
        EXPECT_EQ(inputState->oneShot[i], oneShot[i]) << i;
        EXPECT_EQ(inputState->wasDown[i], 0) << i;
        EXPECT_EQ(Flag(*inputState, i), 0) << i;
    }
    FreeInput();
    EXPECT_EQ(inputState, nullptr);
    // Neither call has anything to work on now. The test passes if both simply return.
    CInputUpdate(nullptr, 0);
    FreeInput();
}

TEST(InputInit, MissingJoystickFallsBackToTheKeyboard) {
    testing::internal::CaptureStdout();
    CInput* input = CInputInit(99, 1);
    fflush(stdout);
    // No pad at all: the handheld says so; on the desktop that is the usual
    // case and not worth a line (a pad that will not open still is).
    EXPECT_EQ(testing::internal::GetCapturedStdout(), DesktopBuild ? "" : "Couldn't open joystick \n");
    ASSERT_NE(input, nullptr);
    EXPECT_EQ(input->joystick, nullptr);
    // This input was made directly and not through InitInput, so the test owns it and FreeInput
    // would not reach it.
    free(input);
    SDL_Quit();
}

TEST(InputDevicesRead, KeyboardStateComesFromSdl) {
    ASSERT_EQ(SDL_Init(SDL_INIT_VIDEO), 0);
    ASSERT_NE(SDL_SetVideoMode(320, 240, 16, 0), nullptr);
    CInput* input = CInputInit(0, 0);
    InputDevices devices;
    // The filler makes the key check meaningful: a key the read failed to write would show up as
    // 0xAB, not as a zero that was there before.
    memset(&devices, 0xAB, sizeof devices);
    // The buttons start at zero instead, so the check below shows that the read turned none of
    // them on.
    memset(devices.buttons, 0, sizeof devices.buttons);
    ReadInputDevices(input, &devices);
    for (int k = 0; k < InputKeys; k++) ASSERT_EQ(devices.keys[k], 0) << k;
    for (int b = 0; b < InputJoyButtons; b++) ASSERT_EQ(devices.buttons[b], 0) << b;
    free(input);
    SDL_Quit();
}

}  // namespace

TEST(InputScript, AControlHeldByNameFeedsItsFlagAlone) {
    for (int index = 0; index < InputCount; ++index) {
        InputDevices devices;
        memset(&devices, 0, sizeof devices);
        // HoldInput and FoldInputDevices are tested as a pair: one turns a flag's index into a
        // held control, the other turns controls back into flags. No memory of earlier frames is
        // involved.
        HoldInput(&devices, index);
        int flags[InputCount] = {};
        FoldInputDevices(devices, flags);
        // Exactly one flag may be set, so a control that fed two flags would fail here.
        for (int i = 0; i < InputCount; ++i) EXPECT_EQ(flags[i], i == index ? 1 : 0) << "held " << index;
    }
    // A number that names no control holds nothing.
    InputDevices devices, none;
    // Both are cleared byte by byte because memcmp also compares any padding.
    memset(&devices, 0, sizeof devices);
    memset(&none, 0, sizeof none);
    // The nearest numbers outside the range on either side, one below the first control and one
    // past the last.
    HoldInput(&devices, -1);
    HoldInput(&devices, InputCount);
    EXPECT_EQ(memcmp(&devices, &none, sizeof devices), 0);
}
