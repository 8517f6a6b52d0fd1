// Damaged and hostile WAV files: the effect loader checks each file before
// the sound library sees it, and a file that fails is a missing effect.

#include "sound_helpers.h"

#include <cstring>

namespace {

using soundtest::GeneratedWavFolder;
using soundtest::SoundTest;
using soundtest::TempFolder;

// Masking keeps the low 16 bits, low byte first as WAV stores numbers: 22050, which is 0x5622,
// becomes 0x22 0x56. Higher bits are dropped silently.
std::string Le16(unsigned v) {
    return std::string{char(v & 255), char(v >> 8 & 255)};
}
// Both halves are masked, so the result is four bytes even where unsigned long has 64 bits.
std::string Le32(unsigned long v) {
    return Le16(v & 0xFFFF) + Le16(v >> 16 & 0xFFFF);
}
// Claimed lengths are long long, so that 0xFFFFFFFF stays a length where long has 32 bits.
std::string Chunk(const std::string& id, const std::string& body, long long claimed = -1) {
    // A negative claim writes the body's true size; any other value goes into the header while the
    // body stays as it is, which lets a case lie about its length. No pad byte is added, so bodies
    // need an even length for the next chunk to start where RIFF expects it.
    return id + Le32(claimed < 0 ? body.size() : static_cast<unsigned long>(claimed)) + body;
}

// The defaults describe plain 16-bit mono PCM, so a case changes just the fields it is about.
// Body() packs them into the 16 bytes of a PCM format chunk.
struct Fmt {
    unsigned format = 1, channels = 1;
    unsigned long rate = 22050;
    unsigned bits = 16;
    long align = -1;  // -1: channels x bits / 8
    std::string Body() const {
        // The byte rate below uses this same value: 16-bit mono gives 1 x 16 / 8 = 2 and 22050 x 2
        // = 44100, while a forced align of 0 makes the byte rate 0 as well.
        unsigned a = align < 0 ? channels * bits / 8 : static_cast<unsigned>(align);
        return Le16(format) + Le16(channels) + Le32(rate) + Le32(rate * a) + Le16(a) + Le16(bits);
    }
};

std::string Riff(const std::string& chunks) {
    // The size counts WAVE and the chunks, not the eight bytes before them. It follows the chunks'
    // real length even when one of them claims more.
    return "RIFF" + Le32(4 + chunks.size()) + "WAVE" + chunks;
}

// A short tone of our own, 100 frames of 16-bit mono unless the format says otherwise.
std::string Tone(const Fmt& fmt = Fmt{}, long long claimedData = -1, const std::string& before = "") {
    // 16-bit mono makes 100 x 1 x 16 / 8 = 200 bytes, so a claim of 201 is one byte too long. With
    // zero channels the data is empty.
    std::string data(100 * fmt.channels * fmt.bits / 8, '\0');
    for (size_t i = 0; i < data.size(); ++i) data[i] = static_cast<char>(i * 37);
    return Riff(before + Chunk("fmt ", fmt.Body()) + Chunk("data", data, claimedData));
}

std::string Read(const std::string& path) {
    // Binary mode keeps line-end bytes as they are on disk. A file that cannot be opened gives an
    // empty string, not an error.
    std::ifstream in(path, std::ios::binary);
    return std::string((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
}

int Check(const std::string& bytes) {
    return CheckWavHeader(reinterpret_cast<const unsigned char*>(bytes.data()), bytes.size());
}

Fmt With(void (*change)(Fmt&)) {
    Fmt f;
    change(f);
    return f;
}

}  // namespace

TEST(WavCheck, TakesWhatTheLoaderCanAndRefusesTheRest) {
    const std::string menu = Read(GeneratedWavFolder() + "menu.wav");
    // Shows that the file was read and that the cut to 2000 bytes below really removes something.
    ASSERT_GT(menu.size(), 2000u);
    struct {
        const char* what;
        std::string bytes;
        int want;
    } cases[] = {
        {"our menu effect", menu, 0},
        {"16-bit mono", Tone(), 0},
        {"8-bit mono", Tone(With([](Fmt& f) { f.bits = 8; })), 0},
        {"16-bit stereo", Tone(With([](Fmt& f) { f.channels = 2; })), 0},
        {"a chunk of its own before the format", Tone(Fmt{}, -1, Chunk("LIST", "INFOabcd")), 0},
        {"a longer format chunk", Riff(Chunk("fmt ", Fmt{}.Body() + Le16(0)) + Chunk("data", "abcd")), 0},
        {"our menu effect cut to 2000 bytes", menu.substr(0, 2000), -1},
        {"cut inside the format", menu.substr(0, 30), -1},
        {"no data chunk", Riff(Chunk("fmt ", Fmt{}.Body())), -1},
        {"data longer than the file", Tone(Fmt{}, 201), -1},
        {"data claimed at 4 GB", Tone(Fmt{}, 0xFFFFFFFFLL), -1},
        {"empty data", Riff(Chunk("fmt ", Fmt{}.Body()) + Chunk("data", "")), -1},
        {"data before the format", Riff(Chunk("data", "abcd") + Chunk("fmt ", Fmt{}.Body())), -1},
        {"two format chunks",
         Riff(Chunk("fmt ", Fmt{}.Body()) + Chunk("fmt ", Fmt{}.Body()) + Chunk("data", "ab")), -1},
        {"a format chunk too short", Riff(Chunk("fmt ", Fmt{}.Body().substr(0, 14)) + Chunk("data", "abcd")),
         -1},
        {"no channels", Tone(With([](Fmt& f) {
             // Zero channels would derive a block align of 0, so align is set by hand to keep that
             // from being a second reason to refuse.
             f.channels = 0;
             f.align = 2;
         })),
         -1},
        {"three channels", Tone(With([](Fmt& f) { f.channels = 3; })), -1},
        {"24 bits", Tone(With([](Fmt& f) { f.bits = 24; })), -1},
        {"not PCM", Tone(With([](Fmt& f) { f.format = 3; })), -1},
        {"block align 0", Tone(With([](Fmt& f) { f.align = 0; })), -1},
        {"block align that does not match", Tone(With([](Fmt& f) { f.align = 1; })), -1},
        {"rate 0", Tone(With([](Fmt& f) { f.rate = 0; })), -1},
        {"a chunk running past the end", Riff(Chunk("LIST", "abcd", 99999) + Chunk("fmt ", Fmt{}.Body())),
         -1},
        {"not RIFF", "RIFX" + Tone().substr(4), -1},
        {"not WAVE", Tone().substr(0, 8) + "AVI " + Tone().substr(12), -1},
        {"empty file", "", -1},
    };
    for (auto& c : cases) EXPECT_EQ(Check(c.bytes), c.want) << c.what;
    // An empty std::string still has a non-null data pointer, so the null case needs its own call.
    EXPECT_EQ(CheckWavHeader(nullptr, 0), -1);
}

TEST(WavCheck, EveryGeneratedEffectPasses) {
    int files = 0;
    for (const auto& entry : std::filesystem::directory_iterator(GeneratedWavFolder())) {
        if (entry.path().extension() != ".wav") continue;
        ++files;
        EXPECT_EQ(Check(Read(entry.path().string())), 0) << entry.path();
    }
    // Without the count, a folder with no WAV files would pass with nothing checked.
    EXPECT_EQ(files, 9);
}

// Damaged files in the effect list are missing effects; a good one beside
// them still loads, and playing and mixing them all is harmless.
TEST_F(SoundTest, DamagedEffectFilesAreMissingEffects) {
    TempFolder folder;
    ASSERT_EQ(OpenWav(folder.path + "out.wav"), 0);
    const std::string menu = Read(GeneratedWavFolder() + "menu.wav");
    folder.Write("cut.wav", menu.substr(0, 2000));
    folder.Write("mono0.wav", Tone(With([](Fmt& f) {
                     f.channels = 0;
                     f.align = 2;
                 })));
    // The claim is just under 2^31, so it stays positive in a signed 32-bit length, unlike
    // 0xFFFFFFFF.
    folder.Write("claims.wav", Tone(Fmt{}, 0x7FFFFFF0L));
    folder.Write("good.wav", menu);
    // The good file comes last, so it loads only if the loader carries on past three failures.
    std::string list = folder.Write("wav.txt", "10 cut.wav\n11 mono0.wav\n12 claims.wav\n13 good.wav\n");
    ASSERT_EQ(LoadSoundEffectsFrom(list.c_str(), folder.path.c_str()), 0);
    EXPECT_EQ(menuSound, nullptr);
    EXPECT_EQ(airSound, nullptr);
    EXPECT_EQ(digSound, nullptr);
    ASSERT_NE(vanishSound, nullptr);
    EXPECT_GE(vanishSound->handle, 0);
    // The slots found null above are played too, so PlaySoundEffect has to accept a null sample.
    for (int id = FirstEffectId; id <= LastEffectId; ++id) PlaySoundEffect(*EffectSlot(id));
    for (int i = 0; i < 4; ++i) MikMod_Update();
}
