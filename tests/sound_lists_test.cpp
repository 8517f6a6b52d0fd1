// The music list and the effect list: what each kind of line gives, and that
// names too long for their paths are refused without overflowing anything.

#include "sound_helpers.h"

#include <cstring>

namespace {

using soundtest::GeneratedModFolder;
using soundtest::GeneratedWavFolder;
using soundtest::SoundTest;
using soundtest::TempFolder;

// Turns a null pointer into "(none)", because building a std::string from null is undefined. A
// missing name then compares and prints like any other value.
std::string Name(const char* name) {
    return name ? name : "(none)";
}

struct MusicListCase {
    const char* what;
    std::string text;
    std::string title, hiscore, game;  // "(none)" for no name
};

// GoogleTest finds this by argument-dependent lookup and shows the case's description in failure
// messages instead of a dump of its bytes.
void PrintTo(const MusicListCase& c, std::ostream* os) {
    *os << c.what;
}

// Taking SoundTest as a base brings its TearDown, which frees the list after each row, so a name
// set by one row cannot satisfy the next.
class MusicListTest : public SoundTest, public ::testing::WithParamInterface<MusicListCase> {};

TEST_P(MusicListTest, ReadsTheNamesOfTheThreeKeys) {
    const MusicListCase& c = GetParam();
    TempFolder folder;
    // The result must be 0 even for rows that yield no names: only the file has to be readable,
    // not its lines.
    ASSERT_EQ(LoadMusicListFrom(folder.Write("mod.txt", c.text).c_str()), 0);
    EXPECT_EQ(Name(titleModule), c.title);
    EXPECT_EQ(Name(hiscoreModule), c.hiscore);
    EXPECT_EQ(Name(gameModule), c.game);
}

// "title " is 6 characters, so with these 249 and the line end the row is 256 characters long and
// must still be read. The 300-character name goes past that, and its row expects no title at all
// rather than a shortened one.
const std::string Long249(249, 'n');
const std::string Long300(300, 'n');

INSTANTIATE_TEST_SUITE_P(
    Lines, MusicListTest,
    ::testing::Values(
        MusicListCase{"all three", "title t.mod\nhiscore h.mod\ngame g.mod\n", "t.mod", "h.mod", "g.mod"},
        MusicListCase{"a line with only the key", "game\n", "(none)", "(none)", "(none)"},
        MusicListCase{"a later line replaces", "game first.mod\ngame second.s3m\n", "(none)", "(none)",
                      "second.s3m"},
        MusicListCase{"blanks, tabs and extra words", "  title\t spaced.mod  and more\n", "spaced.mod",
                      "(none)", "(none)"},
        MusicListCase{"unknown keys and other cases", "other x.mod\nTITLE y.mod\n# remark\n\n", "(none)",
                      "(none)", "(none)"},
        MusicListCase{"line ends of all kinds", "title t.mod\r\nhiscore h.mod\ngame g.mod", "t.mod", "h.mod",
                      "g.mod"},
        MusicListCase{"the longest line there may be", "title " + Long249 + "\n", Long249, "(none)",
                      "(none)"},
        MusicListCase{"a line too long is dropped whole", "title " + Long300 + " game x.mod\ngame g.mod\n",
                      "(none)", "(none)", "g.mod"}),
    [](const ::testing::TestParamInfo<MusicListCase>& testInfo) {
        // GoogleTest accepts only letters, digits and underscores here, so "a later line replaces"
        // becomes "a_later_line_replaces".
        std::string name;
        for (const char* p = testInfo.param.what; *p; ++p)
            name += std::isalnum(static_cast<unsigned char>(*p)) ? *p : '_';
        return name;
    });

TEST_F(SoundTest, MissingMusicListLeavesNoNames) {
    TempFolder folder;
    // The names are globals shared by all tests in the process, so the null checks below also fail
    // if an earlier test's names are still set.
    EXPECT_EQ(LoadMusicListFrom((folder.path + "absent.txt").c_str()), -1);
    EXPECT_EQ(titleModule, nullptr);
    EXPECT_EQ(hiscoreModule, nullptr);
    EXPECT_EQ(gameModule, nullptr);
}

TEST_F(SoundTest, GeneratedMusicListNamesTheThreeModules) {
    ASSERT_EQ(LoadMusicListFrom((GeneratedModFolder() + "mod.txt").c_str()), 0);
    EXPECT_EQ(Name(titleModule), "title.mod");
    EXPECT_EQ(Name(hiscoreModule), "hiscore.mod");
    EXPECT_EQ(Name(gameModule), "game.mod");
}

// A module whose path is exactly the longest allowed loads; one more character is refused
// even though the file exists.
TEST_F(SoundTest, ModulePathsLongerThanTheLimitAreRefused) {
    ASSERT_EQ(OpenNoSound(), 0);
    TempFolder folder;
    // Folder and name together come to exactly SoundPathMax characters. The temporary folder's
    // path has to be shorter than that for the subtraction to make sense.
    std::string fits(SoundPathMax - folder.path.size(), 'm');
    std::string tooLong = fits + "m";
    std::filesystem::copy_file(GeneratedModFolder() + "game.mod", folder.path + fits);
    std::filesystem::copy_file(GeneratedModFolder() + "game.mod", folder.path + tooLong);

    EXPECT_EQ(LoadMusicFrom(folder.path.c_str(), fits.c_str()), 0);
    EXPECT_NE(currentModule, nullptr);
    EXPECT_EQ(LoadMusicFrom(folder.path.c_str(), tooLong.c_str()), -1);
    // The module loaded just before is gone too: a refused load leaves no module rather than
    // keeping the old one.
    EXPECT_EQ(currentModule, nullptr);

    std::string huge(4000, 'x');
    EXPECT_EQ(LoadMusicFrom("./data/mod/", huge.c_str()), -1);
    EXPECT_EQ(LoadMusicFrom("./data/mod/", nullptr), -1);
    EXPECT_EQ(currentModule, nullptr);
    // With no module loaded, StartMusic only reports it. Capturing has to begin before the call to
    // catch the message.
    testing::internal::CaptureStdout();
    StartMusic();
    EXPECT_EQ(testing::internal::GetCapturedStdout(), "impossible to read module\n");
}

// The effect list, with two small samples in a folder of the test's own.
struct EffectListCase {
    const char* what;
    std::string text;
    std::vector<int> loaded;  // ids whose slot holds a sample afterwards
    // 0 skips the check of which file was loaded.
    int digFrom = 0;          // which file the dig slot holds: 1 a.wav, 2 b.wav
};

void PrintTo(const EffectListCase& c, std::ostream* os) {
    *os << c.what;
}

class EffectListTest : public SoundTest, public ::testing::WithParamInterface<EffectListCase> {};

TEST_P(EffectListTest, FillsTheSlotsOfIdsTenToEighteen) {
    const EffectListCase& c = GetParam();
    // Sample_Load needs an initialised library, so this comes before any list is read.
    ASSERT_EQ(OpenNoSound(), 0);
    TempFolder folder;
    std::filesystem::copy_file(GeneratedWavFolder() + "dig.wav", folder.path + "a.wav");
    std::filesystem::copy_file(GeneratedWavFolder() + "menu.wav", folder.path + "b.wav");
    std::string list = folder.Write("wav.txt", c.text);

    // Skipped lines and missing sample files do not make the load fail; they show only in the
    // slots.
    ASSERT_EQ(LoadSoundEffectsFrom(list.c_str(), folder.path.c_str()), 0);
    // Checks both ways, so a slot filled by mistake fails as surely as one left empty.
    for (int id = FirstEffectId; id <= LastEffectId; ++id) {
        bool expected = std::find(c.loaded.begin(), c.loaded.end(), id) != c.loaded.end();
        EXPECT_EQ(*EffectSlot(id) != nullptr, expected) << "id " << id;
    }
    // The slot does not tell which file it came from, so its length is compared with a fresh load
    // of the expected one. This works only while the two copied sounds differ in length.
    if (c.digFrom) {
        ASSERT_NE(digSound, nullptr);
        SAMPLE* reference = Sample_Load((folder.path + (c.digFrom == 1 ? "a.wav" : "b.wav")).c_str());
        ASSERT_NE(reference, nullptr);
        EXPECT_EQ(digSound->length, reference->length);
        Sample_Free(reference);
    }
}

// With "12 " and the line end this makes 254 characters, short enough for a line, so it is the
// folder in front that makes the path too long. The row expects the slot to keep a.wav, whereas a
// missing file empties it.
const std::string LongName(250, 'w');

// Among the lines that are not entries, "12" has an id but no name, and the two long numbers
// exceed 32 and 64 bits, so neither may end up as a valid id.
INSTANTIATE_TEST_SUITE_P(
    Lines, EffectListTest,
    ::testing::Values(
        EffectListCase{"only the dig sound", "12 a.wav\n", {12}, 1},
        EffectListCase{"ids nine and nineteen are ignored", "9 a.wav\n19 a.wav\n", {}},
        EffectListCase{"the first and last ids", "10 a.wav\n18 b.wav\n", {10, 18}},
        EffectListCase{"every id",
                       "10 a.wav\n11 a.wav\n12 a.wav\n13 a.wav\n14 a.wav\n15 a.wav\n16 a.wav\n"
                       "17 a.wav\n18 a.wav\n",
                       {10, 11, 12, 13, 14, 15, 16, 17, 18},
                       1},
        EffectListCase{"a later line replaces", "12 a.wav\n12 b.wav\n", {12}, 2},
        EffectListCase{"replaced by a missing file", "12 a.wav\n12 missing.wav\n", {}},
        EffectListCase{"a missing file", "13 missing.wav\n", {}},
        EffectListCase{"lines that are not entries",
                       "# remark\n\nhello world\n12\n  \n99999999999 a.wav\n99999999999999999999999 a.wav\n",
                       {}},
        EffectListCase{"blanks, tabs and line ends", "  12\t\ta.wav  more\r\n17 b.wav", {12, 17}, 1},
        EffectListCase{"a name too long for its path is skipped", "12 a.wav\n12 " + LongName + "\n", {12}, 1},
        EffectListCase{
            "a line too long is dropped whole", "12 " + std::string(300, 'a') + "\n13 a.wav\n", {13}}),
    [](const ::testing::TestParamInfo<EffectListCase>& testInfo) {
        // Descriptions differing only in punctuation would give the same name, which GoogleTest
        // rejects within one suite.
        std::string name;
        for (const char* p = testInfo.param.what; *p; ++p)
            name += std::isalnum(static_cast<unsigned char>(*p)) ? *p : '_';
        return name;
    });

TEST_F(SoundTest, MissingEffectListLeavesEverySlotEmpty) {
    ASSERT_EQ(OpenNoSound(), 0);
    TempFolder folder;
    EXPECT_EQ(LoadSoundEffectsFrom((folder.path + "absent.txt").c_str(), folder.path.c_str()), -1);
    for (int id = FirstEffectId; id <= LastEffectId; ++id) EXPECT_EQ(*EffectSlot(id), nullptr);
    PlaySoundEffect(digSound);  // plays nothing, and does not fail
}

TEST_F(SoundTest, EffectSlotsAreTheNamedOnes) {
    // Listed in id order, since the loop indexes by id - FirstEffectId: id 12 is entry 2,
    // digSound. A new id needs its entry here, or the loop reads past the end. Addresses are
    // compared, not samples, so no library is opened.
    SAMPLE** const named[] = {&menuSound,   &airSound,  &digSound,        &vanishSound, &gameOverSound,
                              &lowAirSound, &bumpSound, &checkpointSound, &hardHitSound};
    for (int id = FirstEffectId; id <= LastEffectId; ++id)
        EXPECT_EQ(EffectSlot(id), named[id - FirstEffectId]);
    // The ids just outside the range give a null slot, which a caller must check before
    // dereferencing.
    EXPECT_EQ(EffectSlot(9), nullptr);
    EXPECT_EQ(EffectSlot(19), nullptr);
}

}  // namespace
