// What the player hears, through libmikmod's file driver: every generated
// module and effect loads and sounds, effects add to the music after each
// module load, volume 0 is silent, and a library that cannot start its
// device carries on silently.

#include "sound_helpers.h"

#include "input/input.h"

#include <cstring>
#include <functional>

#include <SDL.h>

namespace {

using soundtest::FramesPerUpdate;
using soundtest::GeneratedModFolder;
using soundtest::GeneratedWavFolder;
using soundtest::Peak;
using soundtest::ReadWavSamples;
using soundtest::Rms;
using soundtest::SamplesPerUpdate;
using soundtest::SoundTest;
using soundtest::TempFolder;

class PlaybackTest : public SoundTest {
protected:
    // Plays the module for frames frames through the file driver, calling
    // perFrame before each frame's UpdateMusic, and returns what was written.
    std::vector<int16_t> Render(const std::string& module, int frames, int volume,
                                const std::function<void(int)>& perFrame = nullptr) {
        std::string file = folder.path + "out" + std::to_string(renders++) + ".wav";
        EXPECT_EQ(OpenWav(file), 0);
        EXPECT_EQ(
            LoadSoundEffectsFrom((GeneratedWavFolder() + "wav.txt").c_str(), GeneratedWavFolder().c_str()),
            0);
        SetVolume(volume);
        EXPECT_EQ(LoadMusicFrom(GeneratedModFolder().c_str(), module.c_str()), 0);
        StartMusic();
        for (int frame = 0; frame < frames; ++frame) {
            if (perFrame) perFrame(frame);
            UpdateMusic();
        }
        CloseLibrary();
        return ReadWavSamples(file);
    }

    TempFolder folder;
    int renders = 0;
};

class ModuleTest : public PlaybackTest, public ::testing::WithParamInterface<const char*> {};

TEST_P(ModuleTest, LoadsAsFourChannelsAndSounds) {
    std::string name = std::string(GetParam()) + ".mod";
    ASSERT_EQ(OpenNoSound(), 0);
    ASSERT_EQ(LoadMusicFrom(GeneratedModFolder().c_str(), name.c_str()), 0);
    EXPECT_EQ(currentModule->numchn, 4);
    EXPECT_GE(currentModule->numpos, 1);
    CloseLibrary();

    std::vector<int16_t> out = Render(name, 300, 100);
    ASSERT_EQ(out.size(), 300 * SamplesPerUpdate);
    // Loud enough to hear over a whole stretch, never clipped even at full volume.
    EXPECT_GT(Rms(out), 1000.0);
    EXPECT_LT(Peak(out), 32767);
    for (size_t second = 0; second + 1 < out.size() / 88200; ++second)
        EXPECT_GT(Rms(out, second * 88200, (second + 1) * 88200), 150.0) << "second " << second;
}

INSTANTIATE_TEST_SUITE_P(Generated, ModuleTest, ::testing::Values("title", "hiscore", "game"));

// Energy of the sound's change from one frame to the next, both channels:
// a first difference weighs the high notes, where a note left ringing shows.
double ChangeEnergy(const std::vector<int16_t>& s, size_t from, size_t to) {
    double sum = 0;
    for (size_t i = from + 2; i < to && i < s.size(); ++i) {
        const double d = double(s[i]) - s[i - 2];
        sum += d * d;
    }
    return sum;
}

TEST_P(ModuleTest, StartsOverAsItFirstStarted) {
    // Nothing from a tune's end may ring on into its start: the first four
    // seconds after the loop point sound as the first four seconds did.
    // (A lead note left sounding made this 8 and 11 times as much.)
    std::string name = std::string(GetParam()) + ".mod";
    ASSERT_EQ(OpenNoSound(), 0);
    ASSERT_EQ(LoadMusicFrom(GeneratedModFolder().c_str(), name.c_str()), 0);
    const int positions = currentModule->numpos;
    CloseLibrary();
    // A quarter of the game's rate is plenty here, and four times quicker.
    settings.sampleRate = 11025;
    const double rate = settings.sampleRate, window = 4;
    // One pass: every position's 64 rows at the speed and tempo the first row sets.
    double pass = 0;
    const int frames = int((100 + window) * rate / FramesPerUpdate);
    std::vector<int16_t> out = Render(name, frames, 75, [&](int frame) {
        if (frame == 1) pass = positions * 64 * currentModule->sngspd * 2.5 / currentModule->bpm;
    });
    ASSERT_GT(pass, 60);
    ASSERT_LT(pass, 100);
    const size_t loop = size_t(pass * rate) * 2, length = size_t(window * rate) * 2;
    ASSERT_GE(out.size(), loop + length);
    const double first = ChangeEnergy(out, 0, length);
    const double again = ChangeEnergy(out, loop, loop + length);
    ASSERT_GT(first, 0);
    EXPECT_LT(again / first, 1.2) << "first pass " << first << ", after the loop " << again;
    EXPECT_GT(again / first, 0.8);
}

TEST_F(PlaybackTest, EveryGeneratedEffectLoads) {
    ASSERT_EQ(OpenNoSound(), 0);
    ASSERT_EQ(LoadSoundEffectsFrom((GeneratedWavFolder() + "wav.txt").c_str(), GeneratedWavFolder().c_str()),
              0);
    for (int id = FirstEffectId; id <= LastEffectId; ++id) {
        SAMPLE* sample = *EffectSlot(id);
        ASSERT_NE(sample, nullptr) << "id " << id;
        EXPECT_GT(sample->length, 0u) << "id " << id;
        EXPECT_LT(double(sample->length) / sample->speed, 1.5) << "id " << id << " is not short";
    }
}

// The music alone, then the same with one effect started at frame 5: the two
// are the same up to that frame and differ after it.
class EffectTest : public PlaybackTest, public ::testing::WithParamInterface<int> {};

TEST_P(EffectTest, AddsToTheMusic) {
    const int id = GetParam(), start = 5;
    std::vector<int16_t> music = Render("game.mod", 20, 75);
    std::vector<int16_t> both = Render("game.mod", 20, 75, [&](int frame) {
        if (frame == start) PlaySoundEffect(*EffectSlot(id));
    });
    ASSERT_EQ(music.size(), both.size());
    size_t from = start * SamplesPerUpdate;
    std::vector<int16_t> difference(music.size());
    for (size_t i = 0; i < music.size(); ++i)
        difference[i] = int16_t(std::clamp(both[i] - music[i], -32768, 32767));
    EXPECT_EQ(Peak(difference, 0, from), 0);
    EXPECT_GT(Rms(difference, from, from + SamplesPerUpdate), 300.0);
    EXPECT_LT(Peak(both), 32767);
    // In the middle: as loud in the right ear as in the left (it was all left).
    std::vector<int16_t> ears[2];
    for (size_t i = from; i < from + SamplesPerUpdate; ++i) ears[i % 2].push_back(difference[i]);
    EXPECT_GT(Rms(ears[1]), 0.9 * Rms(ears[0]));
    EXPECT_LT(Rms(ears[1]), 1.1 * Rms(ears[0]));
}

INSTANTIATE_TEST_SUITE_P(Generated, EffectTest, ::testing::Range(FirstEffectId, LastEffectId + 1));

TEST_F(PlaybackTest, DigAndMenuAreHeardOverTheirMusic) {
    // At the default volume an effect must stand out of the tune it plays
    // over: over its own length, clearly louder than the music's level.
    struct Case {
        int id;
        const char* module;
    } cases[] = {{12, "game.mod"}, {10, "title.mod"}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.id);
        const int start = 30;
        std::vector<int16_t> music = Render(c.module, 40, 75);
        double seconds = 0;
        std::vector<int16_t> both = Render(c.module, 40, 75, [&](int frame) {
            if (frame != start) return;
            SAMPLE* sample = *EffectSlot(c.id);
            ASSERT_NE(sample, nullptr);
            seconds = double(sample->length) / sample->speed;
            PlaySoundEffect(sample);
        });
        ASSERT_EQ(music.size(), both.size());
        const size_t from = start * SamplesPerUpdate, to = from + size_t(seconds * 44100) * 2;
        std::vector<int16_t> effect(music.size());
        for (size_t i = 0; i < music.size(); ++i)
            effect[i] = int16_t(std::clamp(both[i] - music[i], -32768, 32767));
        // Half as loud again (3.5 dB); they stood level with it or below before.
        EXPECT_GE(Rms(effect, from, to), 1.5 * Rms(music));
    }
}

// Each screen loads its own module while the effects stay loaded: an effect
// still plays after every load, and after a second load in a row.
class EffectAfterLoadTest : public PlaybackTest, public ::testing::WithParamInterface<const char*> {};

TEST_P(EffectAfterLoadTest, StillPlays) {
    std::string module = std::string(GetParam()) + ".mod";
    auto play = [&](bool effect) {
        return Render("title.mod", 12, 75, [&](int frame) {
            if (frame == 3) {
                LoadMusicFrom(GeneratedModFolder().c_str(), "hiscore.mod");
                StartMusic();
            }
            if (frame == 6) {
                LoadMusicFrom(GeneratedModFolder().c_str(), module.c_str());
                StartMusic();
            }
            if (frame == 7 && effect) PlaySoundEffect(digSound);
        });
    };
    std::vector<int16_t> music = play(false), both = play(true);
    ASSERT_EQ(music.size(), both.size());
    size_t from = 7 * SamplesPerUpdate;
    double added = 0;
    for (size_t i = from; i < from + SamplesPerUpdate; ++i) added += std::abs(both[i] - music[i]);
    EXPECT_GT(added / SamplesPerUpdate, 100.0);
}

INSTANTIATE_TEST_SUITE_P(Generated, EffectAfterLoadTest, ::testing::Values("title", "hiscore", "game"));

TEST_F(PlaybackTest, VolumeZeroIsSilent) {
    std::vector<int16_t> out = Render("game.mod", 40, 0, [](int frame) {
        if (frame < LastEffectId - FirstEffectId + 1) PlaySoundEffect(*EffectSlot(FirstEffectId + frame));
    });
    ASSERT_FALSE(out.empty());
    EXPECT_EQ(Peak(out), 0);
}

// The volume buttons in play: stepping down below 0 stops the music, so the
// mixer is no longer fed and nothing more is written; stepping up starts it again.
TEST_F(PlaybackTest, VolumeButtonsStopAndRestartTheMusic) {
    CInput input{};
    inputState = &input;
    settings.generalVolume = 3;
    std::vector<int16_t> out = Render("game.mod", 30, 3, [&](int frame) {
        input.buttonVolDown = frame == 10;
        input.buttonVolUp = frame == 20;
        HandleVolumeButtons(inputState);
    });
    // Frames 0-9 at 3%, frames 10-19 not mixed at all, frames 20-29 at 5%.
    ASSERT_EQ(out.size(), 20 * SamplesPerUpdate);
    EXPECT_GT(Rms(out, 0, 10 * SamplesPerUpdate), 10.0);
    EXPECT_GT(Rms(out, 10 * SamplesPerUpdate), 10.0);
}

// A device that cannot open: the library starts again without sound, and
// every later call works and plays nothing.
struct FailingSetUp {
    const char* what;
    std::function<int(const std::string& folder)> open;
};

void PrintTo(const FailingSetUp& c, std::ostream* os) {
    *os << c.what;
}

class FallbackTest : public SoundTest, public ::testing::WithParamInterface<FailingSetUp> {};

TEST_P(FallbackTest, CarriesOnSilently) {
    TempFolder folder;
    RegisterSoundDriver(&drv_wav);
    RegisterModuleLoader(&load_mod);
    open = true;
    EXPECT_EQ(GetParam().open(folder.path), -1);
    ASSERT_NE(md_driver, nullptr);
    EXPECT_STREQ(md_driver->Alias, "nosound");

    EXPECT_EQ(LoadSoundEffectsFrom((GeneratedWavFolder() + "wav.txt").c_str(), GeneratedWavFolder().c_str()),
              0);
    for (int id = FirstEffectId; id <= LastEffectId; ++id) EXPECT_NE(*EffectSlot(id), nullptr);
    EXPECT_EQ(LoadMusicFrom(GeneratedModFolder().c_str(), "game.mod"), 0);
    StartMusic();
    EXPECT_TRUE(Player_Active());
    for (int frame = 0; frame < 30; ++frame) {
        if (frame % 3 == 0) PlaySoundEffect(*EffectSlot(FirstEffectId + frame / 3 % 9));
        UpdateMusic();
    }
    EXPECT_EQ(LoadMusicFrom(GeneratedModFolder().c_str(), "title.mod"), 0);
    StartMusic();
    UpdateMusic();
    EXPECT_FALSE(std::filesystem::exists(folder.path + "missing"));
}

INSTANTIATE_TEST_SUITE_P(
    Devices, FallbackTest,
    ::testing::Values(FailingSetUp{"FileInAMissingFolder",
                                   [](const std::string& folder) {
                                       std::string params = "file=" + folder + "missing/out.wav";
                                       return StartSoundLibrary(MikMod_DriverFromAlias("wav"),
                                                                params.c_str());
                                   }},
                      FailingSetUp{"NoSuchDriver",
                                   [](const std::string&) { return StartSoundLibrary(99, ""); }}),
    [](const ::testing::TestParamInfo<FailingSetUp>& testInfo) { return std::string(testInfo.param.what); });

// A SAMPLE_RATE whose low 16 bits are 0 would stop the mixer in its first
// update; the default rate is used instead.
TEST_F(PlaybackTest, UnusableSampleRateFallsBackToTheDefault) {
    settings.sampleRate = 65536;
    std::vector<int16_t> out = Render("title.mod", 3, 75);
    EXPECT_EQ(md_mixfreq, 44100);
    EXPECT_EQ(out.size(), 3 * SamplesPerUpdate);
    settings.sampleRate = 65536 + 22050;  // only the low 16 bits count
    Render("title.mod", 1, 75);
    EXPECT_EQ(md_mixfreq, 22050);
}

TEST_F(SoundTest, InitSoundPrintsItsStepsAndHonoursTheDriverSetting) {
    snprintf(settings.soundDriver, sizeof settings.soundDriver, "%s", "nosound");
    testing::internal::CaptureStdout();
    InitSound();
    open = true;
    EXPECT_EQ(testing::internal::GetCapturedStdout(),
              "register all the drivers\nregister MOD loader\ninitialize the library\n");
    ASSERT_NE(md_driver, nullptr);
#ifndef DELVO_GP2X
    EXPECT_STREQ(md_driver->Alias, "nosound");
#endif
    EXPECT_EQ(LoadMusicFrom(GeneratedModFolder().c_str(), "game.mod"), 0);
}

#ifndef DELVO_GP2X
// The desktop's default: SDL's driver, with SDL's video already started by the display
// code. SDL's dummy audio stands in for a sound card. An unknown alias means the default.
class DesktopDriverTest : public SoundTest, public ::testing::WithParamInterface<const char*> {};

TEST_P(DesktopDriverTest, IsSdlWithVideoStartedFirst) {
    setenv("SDL_AUDIODRIVER", "dummy", 1);
    setenv("SDL_VIDEODRIVER", "dummy", 1);
    ASSERT_EQ(SDL_Init(SDL_INIT_VIDEO), 0);
    snprintf(settings.soundDriver, sizeof settings.soundDriver, "%s", GetParam());
    testing::internal::CaptureStdout();
    InitSound();
    testing::internal::GetCapturedStdout();
    open = true;
    ASSERT_NE(md_driver, nullptr);
    EXPECT_STREQ(md_driver->Alias, "sdl");
    EXPECT_TRUE(SDL_WasInit(SDL_INIT_AUDIO));
    EXPECT_EQ(LoadSoundEffectsFrom((GeneratedWavFolder() + "wav.txt").c_str(), GeneratedWavFolder().c_str()),
              0);
    EXPECT_EQ(LoadMusicFrom(GeneratedModFolder().c_str(), "title.mod"), 0);
    StartMusic();
    EXPECT_TRUE(Player_Active());
    PlaySoundEffect(menuSound);
    UpdateMusic();
    CloseLibrary();
    SDL_Quit();
}

// ALSA asked for by name where its folder holds no playback device (a
// control and a capture device only): libmikmod's ALSA driver aborted the
// program inside MikMod_Init. The default driver takes its place.
TEST_F(SoundTest, AlsaWithoutAPlaybackDeviceGivesTheDefault) {
    TempFolder snd;
    snd.Write("controlC0", "");
    snd.Write("pcmC0D0c", "");
    alsaDeviceFolder = snd.dir.path.c_str();
    setenv("SDL_AUDIODRIVER", "dummy", 1);
    setenv("SDL_VIDEODRIVER", "dummy", 1);
    ASSERT_EQ(SDL_Init(SDL_INIT_VIDEO), 0);
    snprintf(settings.soundDriver, sizeof settings.soundDriver, "%s", "alsa");
    testing::internal::CaptureStdout();
    InitSound();
    EXPECT_EQ(testing::internal::GetCapturedStdout(),
              "register all the drivers\nregister MOD loader\ninitialize the library\n");
    open = true;
    ASSERT_NE(md_driver, nullptr);
    EXPECT_STREQ(md_driver->Alias, "sdl");
    CloseLibrary();
    SDL_Quit();
}

INSTANTIATE_TEST_SUITE_P(Aliases, DesktopDriverTest, ::testing::Values("", "nonsense"),
                         [](const ::testing::TestParamInfo<const char*>& testInfo) {
                             return std::string(*testInfo.param ? "Unknown" : "Default");
                         });
#endif

// The sound is set up again and again in one process (every test here
// does); each driver and loader is linked into libmikmod's lists once, in
// whatever order the set-ups come, so walking the lists ends. With an entry
// linked to itself these walks would never end.
TEST(SoundRegistration, EachEntryIsLinkedOnceInAnyOrder) {
    RegisterModuleLoader(&load_mod);
    RegisterModuleLoader(&load_mod);
    RegisterSoundDriver(&drv_wav);
    RegisterSoundDriver(&drv_wav);
    RegisterModuleLoader(&load_s3m);
    RegisterSoundDriver(&drv_nos);
    RegisterModuleLoader(&load_mod);
    RegisterModuleLoader(&load_s3m);
    RegisterSoundDriver(&drv_nos);
    char* loaders = MikMod_InfoLoader();
    ASSERT_NE(loaders, nullptr);
    EXPECT_NE(strstr(loaders, "MOD"), nullptr) << loaders;
    EXPECT_NE(strstr(loaders, "S3M"), nullptr) << loaders;
    MikMod_free(loaders);
    char* drivers = MikMod_InfoDriver();
    ASSERT_NE(drivers, nullptr);
    EXPECT_NE(strstr(drivers, "Nosound"), nullptr) << drivers;
    EXPECT_NE(strstr(drivers, "Wav"), nullptr) << drivers;
    MikMod_free(drivers);
}

}  // namespace
