// The volume: SetVolume's two scales and the volume buttons' steps, with the
// music stopping below 0 and starting again from 0.

#include "sound_helpers.h"

#include "input/input.h"

namespace {

using soundtest::GeneratedModFolder;
using soundtest::SoundTest;

struct SetVolumeCase {
    int percent;
    int music, effects;
};

void PrintTo(const SetVolumeCase& c, std::ostream* os) {
    *os << c.percent << "%";
}

class SetVolumeTest : public SoundTest, public ::testing::WithParamInterface<SetVolumeCase> {};

TEST_P(SetVolumeTest, GivesMusicAndEffectVolumes) {
    SetVolume(GetParam().percent);
    EXPECT_EQ(md_musicvolume, GetParam().music);
    EXPECT_EQ(effectVolume, GetParam().effects);
}

INSTANTIATE_TEST_SUITE_P(Percentages, SetVolumeTest,
                         ::testing::Values(SetVolumeCase{100, 128, 256}, SetVolumeCase{75, 96, 192},
                                           SetVolumeCase{72, 92, 184}, SetVolumeCase{5, 6, 12},
                                           SetVolumeCase{1, 1, 2}, SetVolumeCase{0, 0, 0}));

// One press of a volume button per step: 'u' up, 'd' down, 'b' both, '.' neither.
struct ButtonCase {
    const char* what;
    int start;
    bool playing;  // a module plays at the start
    const char* presses;
    std::vector<int> volumes;  // GENERAL_VOLUME after each press
    std::vector<int> active;   // 1 where a module plays after the press
    std::vector<int> shown;    // the volume figure's frames after the press
};

void PrintTo(const ButtonCase& c, std::ostream* os) {
    *os << c.what;
}

class VolumeButtonTest : public SoundTest, public ::testing::WithParamInterface<ButtonCase> {
protected:
    void SetUp() override {
        SoundTest::SetUp();
        inputState = &input;
    }
    CInput input{};
};

TEST_P(VolumeButtonTest, StepsByFive) {
    const ButtonCase& c = GetParam();
    ASSERT_EQ(OpenNoSound(), 0);
    if (c.playing) {
        ASSERT_EQ(LoadMusicFrom(GeneratedModFolder().c_str(), "game.mod"), 0);
        StartMusic();
        ASSERT_TRUE(Player_Active());
    }
    settings.generalVolume = static_cast<signed char>(c.start);
    SetVolume(c.start);
    ASSERT_EQ(strlen(c.presses), c.volumes.size());
    for (size_t i = 0; c.presses[i]; ++i) {
        volumeShowFrames = 0;
        input.buttonVolUp = c.presses[i] == 'u' || c.presses[i] == 'b';
        input.buttonVolDown = c.presses[i] == 'd' || c.presses[i] == 'b';
        HandleVolumeButtons(inputState);
        EXPECT_EQ(settings.generalVolume, c.volumes[i]) << "after press " << i + 1;
        EXPECT_EQ(Player_Active() ? 1 : 0, c.active[i]) << "after press " << i + 1;
        EXPECT_EQ(volumeShowFrames, c.shown[i]) << "after press " << i + 1;
        EXPECT_EQ(md_musicvolume, static_cast<unsigned char>(settings.generalVolume) * 128 / 100);
        EXPECT_EQ(effectVolume, static_cast<unsigned char>(settings.generalVolume) * 256 / 100);
    }
}

std::vector<int> Repeat(int value, int times) {
    return std::vector<int>(times, value);
}

std::vector<int> Join(std::vector<int> a, const std::vector<int>& b) {
    a.insert(a.end(), b.begin(), b.end());
    return a;
}

INSTANTIATE_TEST_SUITE_P(
    Presses, VolumeButtonTest,
    ::testing::Values(
        // 72, 67, ..., 7, 2: the music plays on; the step below 0 stops it, a further step changes
        // nothing, and the way back up from 0 restarts it.
        ButtonCase{"down from 72 to silence and back",
                   72,
                   true,
                   "ddddddddddddddddduu",
                   {67, 62, 57, 52, 47, 42, 37, 32, 27, 22, 17, 12, 7, 2, 0, 0, 0, 5, 10},
                   Join(Repeat(1, 14), {0, 0, 0, 1, 1}),
                   Repeat(30, 19)},
        ButtonCase{"five down to zero keeps playing", 5, true, "d", {0}, {1}, {30}},
        ButtonCase{"up at 100 stays and shows", 100, true, "uu", {100, 100}, {1, 1}, {30, 30}},
        ButtonCase{"up from 97 stops at 100", 97, true, "u", {100}, {1}, {30}},
        ButtonCase{"down at 0 stays and shows", 0, true, "d", {0}, {1}, {30}},
        ButtonCase{"no button changes nothing", 40, true, "..", {40, 40}, {1, 1}, {0, 0}},
        ButtonCase{"both buttons count as up", 40, true, "b", {45}, {1}, {30}},
        ButtonCase{"up from 0 without a module", 0, false, "u", {5}, {0}, {30}}),
    [](const ::testing::TestParamInfo<ButtonCase>& testInfo) {
        std::string name;
        for (const char* p = testInfo.param.what; *p; ++p)
            name += std::isalnum(static_cast<unsigned char>(*p)) ? *p : '_';
        return name;
    });

TEST_F(SoundTest, VolumeButtonsWithoutAnInputStateDoNothing) {
    inputState = nullptr;
    settings.generalVolume = 50;
    HandleVolumeButtons(inputState);
    EXPECT_EQ(settings.generalVolume, 50);
    EXPECT_EQ(volumeShowFrames, 0);
}

// The module the volume stopped stays loaded; the next screen's LoadMusic frees it and
// loads its own, which then plays as usual.
TEST_F(SoundTest, ModuleStoppedByTheVolumeIsReplacedByTheNextOne) {
    CInput input{};
    inputState = &input;
    ASSERT_EQ(OpenNoSound(), 0);
    ASSERT_EQ(LoadMusicFrom(GeneratedModFolder().c_str(), "title.mod"), 0);
    StartMusic();
    settings.generalVolume = 3;
    input.buttonVolDown = 1;
    HandleVolumeButtons(inputState);
    ASSERT_FALSE(Player_Active());
    MODULE* stopped = currentModule;
    ASSERT_NE(stopped, nullptr);

    ASSERT_EQ(LoadMusicFrom(GeneratedModFolder().c_str(), "game.mod"), 0);
    EXPECT_NE(currentModule, nullptr);
    EXPECT_FALSE(Player_Active());
    StartMusic();
    EXPECT_TRUE(Player_Active());
}

}  // namespace
