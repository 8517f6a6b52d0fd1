#pragma once
// Shared pieces of the sound tests: a temporary folder, the generated files,
// the sound library on its no-sound or file driver, and reading what the
// file driver wrote.

#include "settings/settings.h"
#include "sound/effects.h"
#include "sound/music.h"
#include "temp_dir.h"

#include <cmath>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <string>
#include <vector>

#include <gtest/gtest.h>
#include <mikmod.h>

namespace soundtest {

// The generated music and effects in the build's run folder.
inline std::string GeneratedModFolder() {
    return std::string(DELVO_RUN_DIR) + "/data/mod/";
}
inline std::string GeneratedWavFolder() {
    return std::string(DELVO_RUN_DIR) + "/data/wav/";
}

// A scratch folder whose path ends in "/", as the sound loaders take folders.
struct TempFolder {
    TempDir dir;
    std::string path = dir.path.empty() ? std::string() : dir.path + "/";
    std::string Write(const std::string& name, const std::string& text) const {
        return dir.Write(name, text);
    }
};

// 16-bit samples of a WAV file (both channels interleaved), empty when unreadable.
inline std::vector<int16_t> ReadWavSamples(const std::string& path) {
    std::ifstream in(path, std::ios::binary);
    std::vector<unsigned char> bytes((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
    std::vector<int16_t> samples;
    size_t at = 12;
    while (at + 8 <= bytes.size()) {
        uint32_t size =
            bytes[at + 4] | bytes[at + 5] << 8 | bytes[at + 6] << 16 | uint32_t(bytes[at + 7]) << 24;
        if (std::string(bytes.begin() + at, bytes.begin() + at + 4) == "data") {
            size_t end = std::min(bytes.size(), at + 8 + size_t(size));
            for (size_t i = at + 8; i + 1 < end; i += 2)
                samples.push_back(int16_t(bytes[i] | bytes[i + 1] << 8));
            break;
        }
        at += 8 + size + (size & 1);
    }
    return samples;
}

inline int Peak(const std::vector<int16_t>& s, size_t from = 0, size_t to = SIZE_MAX) {
    int peak = 0;
    for (size_t i = from; i < s.size() && i < to; ++i) peak = std::max(peak, std::abs(int(s[i])));
    return peak;
}

inline double Rms(const std::vector<int16_t>& s, size_t from = 0, size_t to = SIZE_MAX) {
    double sum = 0;
    size_t n = 0;
    for (size_t i = from; i < s.size() && i < to; ++i, ++n) sum += double(s[i]) * s[i];
    return n ? std::sqrt(sum / n) : 0.0;
}

// The file driver mixes this many stereo frames each time it is fed.
constexpr size_t FramesPerUpdate = 8192;
constexpr size_t SamplesPerUpdate = FramesPerUpdate * 2;

// Resets the sound module's state and closes the library after each test.
class SoundTest : public ::testing::Test {
protected:
    void SetUp() override {
        ResetSettings();
        effectVolume = 192;
        volumeShowFrames = 0;
        md_musicvolume = 128;
    }
    void TearDown() override {
        if (open) CloseLibrary();
        FreeMusicList();
    }

    // The library on its file driver, writing to file; the result of StartSoundLibrary.
    int OpenWav(const std::string& file) {
        RegisterSoundDriver(&drv_wav);
        RegisterModuleLoader(&load_mod);
        RegisterModuleLoader(&load_s3m);
        open = true;
        std::string params = "file=" + file;
        return StartSoundLibrary(MikMod_DriverFromAlias("wav"), params.c_str());
    }

    int OpenNoSound() {
        RegisterSoundDriver(&drv_nos);
        RegisterModuleLoader(&load_mod);
        RegisterModuleLoader(&load_s3m);
        open = true;
        return StartSoundLibrary(MikMod_DriverFromAlias("nosound"), "");
    }

    // Stops the music, frees the effects and closes the library, which
    // finishes any file the driver writes.
    void CloseLibrary() {
        if (currentModule || Player_Active()) StopMusic();
        FreeSoundEffects();
        CloseSoundLibrary();
        open = false;
    }

    bool open = false;
};

}  // namespace soundtest
