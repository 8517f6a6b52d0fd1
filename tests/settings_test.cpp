/*
 * Checks how a settings file is read into the shared settings object and how single values are
 * written back to the file. Reading is tested mostly with a table of file texts, each paired with
 * a function that makes the expected change to a copy of the defaults. Writing is tested by
 * comparing the file's bytes with the expected text and then loading it, which shows that the
 * reader obeys the very line the writer changed. The tests share one settings object, so what one
 * of them loads stays there until a reset or another load.
 */
#include "settings/settings.h"

#include <climits>
#include <cstring>
#include <filesystem>
#include <fstream>
#include <functional>
#include <iterator>
#include <string>

#include <gtest/gtest.h>

#include "temp_dir.h"

namespace {

// Compares member by member, so a failure names the setting that differs. The folder and driver
// names are compared as text, not by address.
void ExpectSameSettings(const Settings& got, const Settings& want) {
    EXPECT_EQ(got.fullscreen, want.fullscreen);
    EXPECT_EQ(got.defaultFps, want.defaultFps);
    EXPECT_EQ(got.fpsIncreaseSpeed, want.fpsIncreaseSpeed);
    EXPECT_EQ(got.airDecreaseWait, want.airDecreaseWait);
    EXPECT_EQ(got.airDownSpeed, want.airDownSpeed);
    EXPECT_EQ(got.climbWait, want.climbWait);
    EXPECT_EQ(got.airInterval, want.airInterval);
    EXPECT_EQ(got.joyConfirm, want.joyConfirm);
    EXPECT_EQ(got.joyCancel, want.joyCancel);
    EXPECT_EQ(got.joyEnabled, want.joyEnabled);
    EXPECT_EQ(got.joystickNumber, want.joystickNumber);
    EXPECT_STREQ(got.bitmapsDir, want.bitmapsDir);
    EXPECT_STREQ(got.playerDir, want.playerDir);
    EXPECT_EQ(got.cpuClock, want.cpuClock);
    EXPECT_EQ(got.ramTweak, want.ramTweak);
    EXPECT_EQ(got.tvOffsetX, want.tvOffsetX);
    EXPECT_EQ(got.tvOffsetY, want.tvOffsetY);
    EXPECT_EQ(got.generalVolume, want.generalVolume);
    EXPECT_EQ(got.showFps, want.showFps);
    EXPECT_EQ(got.sampleRate, want.sampleRate);
    EXPECT_EQ(got.windowScale, want.windowScale);
    EXPECT_EQ(got.windowFullscreen, want.windowFullscreen);
    EXPECT_STREQ(got.soundDriver, want.soundDriver);
}

// Resets the shared settings and returns a copy. Changing the copy leaves the shared object alone,
// but the call itself discards whatever was loaded there.
Settings Defaults() {
    ResetSettings();
    return settings;
}

// One file text and the settings it must lead to. A change function that does nothing means the
// defaults must survive, which is how ignored and refused lines are expressed.
struct SettingsCase {
    const char* name;
    std::string text;
    std::function<void(Settings&)> change;  // what the file changes from the defaults
};

// A hash makes a remark only at the start of a line; further in it separates tokens like a blank,
// so CPU_CLOCK#150 gives 150 and a folder name cannot contain one. Long lines are read in pieces,
// and each piece is taken as a line of its own: after 4095 X characters the next piece starts
// exactly at CPU_CLOCK 77, which therefore counts. In the row with 5000 Z characters the key is in
// the first piece, and the remaining Zs are just an unknown key.
const SettingsCase settingsCases[] = {
    {"empty file", "", [](Settings&) {}},
    {"comments and blank lines only", "# a remark\n\n\r\n#CPU_CLOCK 200\n", [](Settings&) {}},
    {"value then remark", "CPU_CLOCK 200 # faster\n", [](Settings& s) { s.cpuClock = 200; }},
    {"hash inside a line separates tokens", "CPU_CLOCK#150\n", [](Settings& s) { s.cpuClock = 150; }},
    {"leading blanks and tabs", "   DEFAULT_FPS 30\n\tCLIMB_WAIT\t12\n",
     [](Settings& s) {
         // Tabs count as blanks, both before a key and between the key and its value.
         s.defaultFps = 30;
         s.climbWait = 12;
     }},
    {"carriage return line ends", "AIR_INTERVAL 7\r\nAIR_DOWN_SPEED 4\r\n",
     [](Settings& s) {
         s.airInterval = 7;
         s.airDownSpeed = 4;
     }},
    {"extra tokens ignored", "AIR_DECREASE_WAIT 40 60 70\n", [](Settings& s) { s.airDecreaseWait = 40; }},
    {"keys are case sensitive", "cpu_clock 200\nCpu_Clock 201\n", [](Settings&) {}},
    {"unknown key ignored", "TURBO 9\n", [](Settings&) {}},
    {"later line wins", "CPU_CLOCK 100\nCPU_CLOCK 120\n", [](Settings& s) { s.cpuClock = 120; }},
    {"number with sign and trailing junk", "CLIMB_WAIT +7\nAIR_INTERVAL -3\nJOYSTICK_NUMBER 2x\n",
     [](Settings& s) {
         // Reading stops at the first character that is not part of the number, so 2x gives 2. A
         // sign is accepted, and the negative interval is stored as it is.
         s.climbWait = 7;
         s.airInterval = -3;
         s.joystickNumber = 2;
     }},
    {"number without digits is 0", "CLIMB_WAIT abc\n", [](Settings& s) { s.climbWait = 0; }},
    {"number without value keeps the current one", "DEFAULT_FPS 30\nDEFAULT_FPS\n",
     [](Settings& s) { s.defaultFps = 30; }},
    {"number beyond an int is clamped", "CPU_CLOCK 99999999999\nSAMPLE_RATE -99999999999\n",
     [](Settings& s) {
         // 99999999999 is too large for a 32-bit int, so each value stops at the nearest limit
         // instead of wrapping round.
         s.cpuClock = INT_MAX;
         s.sampleRate = INT_MIN;
     }},
    {"sample rate above 16 bits is stored whole", "SAMPLE_RATE 70000\n",
     [](Settings& s) { s.sampleRate = 70000; }},
    {"bytes keep the low 8 bits", "TV_OFFSET_X -1\nTV_OFFSET_Y 257\n",
     [](Settings& s) {
         // These two do wrap, unlike the int settings: -1 becomes 255, and 257 is 256 + 1, which
         // leaves 1.
         s.tvOffsetX = 255;
         s.tvOffsetY = 1;
     }},
    // The volume is a percentage: it was kept in 8 bits (1000 as -24, 200 as -56).
    {"volume above 100 is 100", "GENERAL_VOLUME 1000\n", [](Settings& s) { s.generalVolume = 100; }},
    {"volume 300 is 100", "GENERAL_VOLUME 300\n", [](Settings& s) { s.generalVolume = 100; }},
    {"volume 200 is 100", "GENERAL_VOLUME 200\n", [](Settings& s) { s.generalVolume = 100; }},
    {"volume below 0 is 0", "GENERAL_VOLUME -5\n", [](Settings& s) { s.generalVolume = 0; }},
    {"volume 100 stays", "GENERAL_VOLUME 100\n", [](Settings& s) { s.generalVolume = 100; }},
    {"volume 0 stays", "GENERAL_VOLUME 0\n", [](Settings& s) { s.generalVolume = 0; }},
    {"volume beyond an int is 100", "GENERAL_VOLUME 99999999999\n",
     [](Settings& s) { s.generalVolume = 100; }},
    {"flags are YES exactly", "FULLSCREEN YES\nSHOW_FPS YES\nRAM_TWEAK YES\nJOY_ENABLED NO\n",
     [](Settings& s) {
         s.fullscreen = 1;
         s.showFps = 1;
         s.ramTweak = 1;
         // This flag is 1 by default, so NO is the value that shows the line was read.
         s.joyEnabled = 0;
     }},
    {"small letters are not YES", "FULLSCREEN yes\n", [](Settings&) {}},
    {"longer than YES is not YES", "FULLSCREEN YESS\nSHOW_FPS YES!\n", [](Settings&) {}},
    {"a later other value clears a flag", "FULLSCREEN YES\nFULLSCREEN NO\n", [](Settings&) {}},
    {"a flag without value is cleared", "FULLSCREEN YES\nFULLSCREEN\nJOY_ENABLED\n",
     [](Settings& s) { s.joyEnabled = 0; }},
    {"player folder without value", "PLAYERDIR\n",
     [](Settings& s) { strcpy(s.playerDir, "./data/bmp/pelkor/"); }},
    {"player folder with a hash only", "PLAYERDIR #\n",
     [](Settings& s) { strcpy(s.playerDir, "./data/bmp/pelkor/"); }},
    {"a hash further in does not start a remark", "PLAYERDIR # mine/\n",
     [](Settings& s) { strcpy(s.playerDir, "mine/"); }},
    {"folders with values", "PLAYERDIR ./mine/\nBITMAPSDIR ./art/\n",
     [](Settings& s) {
         // Folder names are stored as written, up to the lengths tried further down. BITMAPSDIR
         // takes 1022 + 1 = 1023 characters, which with the terminator fill 1024 bytes; one more
         // is refused and the default stays. PLAYERDIR must also leave room for the 10 characters
         // of player.txt: 1013 + 10 = 1023 still fits, 1014 + 10 does not.
         strcpy(s.playerDir, "./mine/");
         strcpy(s.bitmapsDir, "./art/");
     }},
    {"bitmap folder without value", "BITMAPSDIR ./art/\nBITMAPSDIR\n", [](Settings&) {}},
    {"desktop keys", "WINDOW_SCALE 2\nSOUND_DRIVER wav\nWINDOW_FULLSCREEN YES\n",
     [](Settings& s) {
         s.windowScale = 2;
         strcpy(s.soundDriver, "wav");
         s.windowFullscreen = 1;
     }},
    {"long line read in pieces", std::string(4095, 'X') + "CPU_CLOCK 77\n",
     [](Settings& s) { s.cpuClock = 77; }},
    {"long line with a key in front", "CPU_CLOCK 55 " + std::string(5000, 'Z') + "\n",
     [](Settings& s) { s.cpuClock = 55; }},
    {"bitmap folder of 1023 characters fits", "BITMAPSDIR " + std::string(1022, 'b') + "/\n",
     [](Settings& s) { strcpy(s.bitmapsDir, (std::string(1022, 'b') + "/").c_str()); }},
    {"bitmap folder of 1024 characters is refused", "BITMAPSDIR " + std::string(1023, 'b') + "/\n",
     [](Settings&) {}},
    {"player folder leaves room for player.txt", "PLAYERDIR " + std::string(1012, 'p') + "/\n",
     [](Settings& s) { strcpy(s.playerDir, (std::string(1012, 'p') + "/").c_str()); }},
    {"player folder too long for player.txt is refused", "PLAYERDIR " + std::string(1013, 'p') + "/\n",
     [](Settings&) {}},
    {"driver name too long is refused", "SOUND_DRIVER " + std::string(40, 'd') + "\n", [](Settings&) {}},
};

}  // namespace

TEST(Settings, FileTexts) {
    TempDir dir;
    for (const SettingsCase& c : settingsCases) {
        // Puts the row's name into any failure message, since all rows fail at the same few lines.
        SCOPED_TRACE(c.name);
        // Built before the load, because Defaults resets the shared settings that the load is
        // about to fill.
        Settings want = Defaults();
        c.change(want);
        std::string path = dir.Write("delvo.ini", c.text);
        EXPECT_EQ(LoadSettingsFrom(path.c_str()), 0);
        ExpectSameSettings(settings, want);
    }
}

// The table above derives its expectations from the defaults and would follow a change to them
// unnoticed. The literal values here make such a change show up.
TEST(Settings, DefaultsAreTheGamesOwn) {
    Settings s = Defaults();
    EXPECT_EQ(s.defaultFps, 60);
    EXPECT_EQ(s.cpuClock, 66);
    EXPECT_EQ(s.generalVolume, 75);
    EXPECT_EQ(s.joyEnabled, 1);
    EXPECT_EQ(s.airInterval, 10);
    EXPECT_STREQ(s.bitmapsDir, "./data/bmp/");
    EXPECT_STREQ(s.playerDir, "./player/");
    EXPECT_EQ(s.sampleRate, 44100);
    EXPECT_EQ(s.windowScale, 0);  // the largest window that fits
}

TEST(Settings, MissingFileKeepsDefaultsAndSaysSo) {
    TempDir dir;
    std::string path = dir.File("none.ini");
    settings.cpuClock = 200;  // left over from an earlier load
    // The message goes to stderr and repeats the path just as it was passed, so the test can
    // compare it whole.
    testing::internal::CaptureStderr();
    EXPECT_EQ(LoadSettingsFrom(path.c_str()), -1);
    EXPECT_EQ(testing::internal::GetCapturedStderr(), "ERROR:cant open " + path + "\n");
    ExpectSameSettings(settings, Defaults());
}

TEST(Settings, ANewFileAVolumeSaveCutShortLeftIsRemoved) {
    TempDir dir;
    const std::string path = dir.Write("delvo.ini", "GENERAL_VOLUME 40\n");
    // Half a line under the name with .new added, as an interrupted save would leave it. The load
    // must take its values from the real file, 40 here, and delete this one.
    dir.Write("delvo.ini.new", "GENERAL_VOL");
    EXPECT_EQ(LoadSettingsFrom(path.c_str()), 0);
    EXPECT_EQ(settings.generalVolume, 40);
    EXPECT_FALSE(std::ifstream(path + ".new").good());
}

// LoadSettings takes no path and looks for data/delvo.ini from the working directory, so the test
// moves into the temporary folder for the call.
TEST(Settings, LoadSettingsReadsTheDataFolder) {
    TempDir dir;
    dir.Write("data/delvo.ini", "CPU_CLOCK 133\n");
    std::string before = std::filesystem::current_path();
    std::filesystem::current_path(dir.path);
    LoadSettings();
    // The working directory belongs to the whole process, so it is put back for the tests that
    // follow.
    std::filesystem::current_path(before);
    EXPECT_EQ(settings.cpuClock, 133);
}

// The shipped file names every key at its default, so shipping it changes nothing.
TEST(Settings, ShippedFileHoldsTheDefaults) {
    std::string path = std::string(DELVO_SOURCE_DIR) + "/data/delvo.ini";
    ASSERT_EQ(LoadSettingsFrom(path.c_str()), 0);
    ExpectSameSettings(settings, Defaults());
}

// The save replaces one token and keeps every other byte: spacing, remarks, line ends and unknown
// keys. It picks the last line with the key, because on loading a later line wins. The old value
// is replaced up to the next blank, so 0300junk x becomes 40 x. Without such a line one is added
// at the end, after first closing a last line that has no line end.
TEST(VolumeSetting, OnlyTheValueTheReaderTakesChanges) {
    struct Case {
        const char* name;
        const char* before;
        const char* after;  // with the volume 40
    } cases[] = {
        {"shipped line", "# volume\nGENERAL_VOLUME 75\nSHOW_FPS NO\n",
         "# volume\nGENERAL_VOLUME 40\nSHOW_FPS NO\n"},
        {"blanks, tabs and a remark kept", "  GENERAL_VOLUME\t\t100   # loud\r\n",
         "  GENERAL_VOLUME\t\t40   # loud\r\n"},
        {"the last line wins", "GENERAL_VOLUME 10\nX 1\nGENERAL_VOLUME 20\n",
         "GENERAL_VOLUME 10\nX 1\nGENERAL_VOLUME 40\n"},
        {"a remark is not the line", "GENERAL_VOLUME 10\n#GENERAL_VOLUME 20\n",
         "GENERAL_VOLUME 40\n#GENERAL_VOLUME 20\n"},
        {"the key alone", "GENERAL_VOLUME\nFULLSCREEN NO\n", "GENERAL_VOLUME 40\nFULLSCREEN NO\n"},
        {"no line: one is added", "FULLSCREEN NO\n", "FULLSCREEN NO\nGENERAL_VOLUME 40\n"},
        {"no line end at the end", "FULLSCREEN NO", "FULLSCREEN NO\nGENERAL_VOLUME 40\n"},
        {"small letters are another key", "general_volume 9\n", "general_volume 9\nGENERAL_VOLUME 40\n"},
        {"a longer value", "GENERAL_VOLUME 0300junk x\n", "GENERAL_VOLUME 40 x\n"},
        {"unknown keys and order kept", "ZZZ 1\nGENERAL_VOLUME 5\nAAA\n", "ZZZ 1\nGENERAL_VOLUME 40\nAAA\n"},
        {"empty file", "", "GENERAL_VOLUME 40\n"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // A new folder for each case, so no file from an earlier case can affect the result.
        TempDir dir;
        const std::string path = dir.Write("delvo.ini", c.before);
        EXPECT_EQ(SaveVolumeSetting(path.c_str(), 40), 0);
        // Opened as binary so that a carriage return is compared as it stands in the file.
        std::ifstream in(path, std::ios::binary);
        std::string after((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
        EXPECT_EQ(after, c.after);
        // The new text is prepared under this name, and a successful save must not leave it
        // behind.
        EXPECT_FALSE(std::filesystem::exists(path + ".new"));
        // And the game reads it back.
        LoadSettingsFrom(path.c_str());
        EXPECT_EQ(settings.generalVolume, 40);
    }
    // The loads above left a volume of 40 in the shared settings.
    ResetSettings();
}

// A missing file is treated like an empty one: the save creates it and reports success.
TEST(VolumeSetting, NoFileYetGetsOneWithTheLine) {
    TempDir dir;
    const std::string path = dir.File("delvo.ini");
    EXPECT_EQ(SaveVolumeSetting(path.c_str(), 100), 0);
    std::ifstream in(path, std::ios::binary);
    std::string after((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
    EXPECT_EQ(after, "GENERAL_VOLUME 100\n");
}

TEST(VolumeSetting, AFileThatCannotBeWrittenIsLeftAloneAndSaysSo) {
    TempDir dir;
    // The folder is missing (root writes anywhere else): the new file cannot be made beside it.
    const std::string missing = dir.File("gone/delvo.ini");
    testing::internal::CaptureStderr();
    // A failed save returns -1 and names both the path and the function on stderr.
    EXPECT_EQ(SaveVolumeSetting(missing.c_str(), 50), -1);
    EXPECT_EQ(testing::internal::GetCapturedStderr(),
              "ERROR:cant write " + missing + " at SaveVolumeSetting()\n");
    EXPECT_FALSE(std::filesystem::exists(missing));

    // A settings "file" that is a folder cannot be read back: nothing is replaced.
    const std::string folder = dir.File("folder.ini");
    std::filesystem::create_directory(folder);
    testing::internal::CaptureStderr();
    EXPECT_EQ(SaveVolumeSetting(folder.c_str(), 50), -1);
    EXPECT_EQ(testing::internal::GetCapturedStderr(),
              "ERROR:cant write " + folder + " at SaveVolumeSetting()\n");
    // The failed save must leave the folder in place and no .new file beside it.
    EXPECT_TRUE(std::filesystem::is_directory(folder));
    EXPECT_FALSE(std::filesystem::exists(folder + ".new"));
}

// SaveSettingValues follows the rules of the volume save for several keys in one call. The text
// holds a key that appears twice, one without a value and one that no change mentions, and
// WINDOW_FULLSCREEN has no line at all.
TEST(SettingValues, EachChangedKeysLineTakesItsValueAndTheRestStays) {
    TempDir dir;
    const std::string before =
        "# the game's settings\nSHOW_FPS NO   # off\nATTRACT_MODE YES\nSHOW_FPS NO\nWINDOW_SCALE\nCPU_CLOCK "
        "66\n";
    const std::string path = dir.Write("delvo.ini", before);
    // The order differs from the file's on purpose of the check: ATTRACT_MODE comes third here but
    // keeps its earlier place in the file, so lines stay where they are whatever the order of the
    // values.
    const SettingValue values[] = {
        {"SHOW_FPS", "YES"}, {"WINDOW_SCALE", "3"}, {"ATTRACT_MODE", "NO"}, {"WINDOW_FULLSCREEN", "YES"}};
    EXPECT_EQ(SaveSettingValues(path.c_str(), values, 4), 0);
    std::ifstream in(path, std::ios::binary);
    const std::string after((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
    // The last SHOW_FPS line is the one the reader obeys; the key alone gets
    // its value; a key without a line gets one at the end.
    EXPECT_EQ(after,
              "# the game's settings\nSHOW_FPS NO   # off\nATTRACT_MODE NO\nSHOW_FPS YES\nWINDOW_SCALE 3\n"
              "CPU_CLOCK 66\nWINDOW_FULLSCREEN YES\n");
    // Loading confirms that the changed lines are the ones that count: showFps is 1 although the
    // first SHOW_FPS line still says NO.
    LoadSettingsFrom(path.c_str());
    EXPECT_EQ(settings.showFps, 1);
    EXPECT_EQ(settings.windowScale, 3);
    EXPECT_EQ(settings.attractMode, 0);
    EXPECT_EQ(settings.windowFullscreen, 1);
    // Nothing changed: the file is not touched at all.
    const std::string other = dir.Write("other.ini", "X 1");
    // With a count of 0 the null array is acceptable. The text has no line end, so even a save
    // that only tidied the last line would be noticed.
    EXPECT_EQ(SaveSettingValues(other.c_str(), nullptr, 0), 0);
    std::ifstream again(other, std::ios::binary);
    EXPECT_EQ(std::string((std::istreambuf_iterator<char>(again)), std::istreambuf_iterator<char>()), "X 1");
    // A file that cannot be written says so.
    const std::string folder = dir.File("folder.ini");
    std::filesystem::create_directories(folder);
    testing::internal::CaptureStderr();
    // The message names SaveSettingValues here, so the two save functions can be told apart in the
    // output.
    EXPECT_EQ(SaveSettingValues(folder.c_str(), values, 1), -1);
    EXPECT_EQ(testing::internal::GetCapturedStderr(),
              "ERROR:cant write " + folder + " at SaveSettingValues()\n");
    // Puts the defaults back, since the load above changed the shared settings.
    ResetSettings();
}
