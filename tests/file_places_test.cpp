// Where the files are: the run folder as it always was, or an installed copy
// read-only with each player's files in the XDG folders of a scratch home.

#include "platform/file_places.h"

#include "platform/comforts.h"

#include "ranking/ranking.h"
#include "replay/replay.h"
#include "settings/settings.h"
#include "temp_dir.h"

#include <filesystem>
#include <fstream>
#include <iterator>
#include <string>

#include <sys/stat.h>

#include <gtest/gtest.h>

namespace {

// Checks how the game's fixed names, such as ./data/delvo.ini, become real paths: first as a plain
// decision from a set of facts, then through the settings, ranking and replay code that reads and
// saves by those names. Facts gives the made-up machine, and InstalledCopy puts a shipped folder
// and an empty home on the disk for the tests that touch files. Those that use PlaceOf or the
// loaders set the global filePlaces first, as it is not passed to them. Nothing puts that global
// back afterwards, so a new test has to set its own.
std::string ReadText(const std::string& path) {
    std::ifstream in(path, std::ios::binary);
    return std::string((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
}

// Every file under folder, with its contents: what a run must leave alone.
std::string Listing(const std::string& folder) {
    std::string text;
    // A folder adds its path without contents, so even a new empty folder changes the text, as
    // does a renamed file or one changed byte. Modes and times are not seen.
    for (const auto& entry : std::filesystem::recursive_directory_iterator(folder))
        text +=
            entry.path().string() + "\n" + (entry.is_regular_file() ? ReadText(entry.path().string()) : "");
    return text;
}

FilePlacesFacts Facts(int asked, int beside, int hasData) {
    // The braces zero what is not set below, so both XDG pointers are null, as for unset
    // variables, until a test fills them in.
    FilePlacesFacts facts = {};
    facts.installedAsked = asked;
    facts.besideWritableData = beside;
    facts.installFolder = "/usr/share/games/delvo";
    facts.installFolderHasData = hasData;
    facts.home = "/home/ann";
    return facts;
}

// A shipped folder as the install lays it out, and a home with nothing yet.
struct InstalledCopy {
    // Must stay the first member: the two paths below are initialised from it, in the order of
    // declaration.
    TempDir dir;
    // Ends in a slash, so tests append "data/..." directly; home has none, and they append
    // "/.config/...".
    std::string shipped = dir.File("share/games/delvo/");
    std::string home = dir.File("home");

    InstalledCopy() {
        dir.Write("share/games/delvo/data/delvo.ini", "# shipped\nGENERAL_VOLUME 75\n");
        dir.Write("share/games/delvo/data/demo.replay", "shipped demo");
        dir.Write("share/games/delvo/data/bmp/blockbg.txt", "list");
        dir.Write("share/games/delvo/player/player.txt", "shipped list");
        std::filesystem::create_directories(home);
    }

    FilePlaces Places() const {
        FilePlacesFacts facts = Facts(1, 0, 1);
        // Both pointers borrow from this object's strings, which outlive the call.
        facts.installFolder = shipped.c_str();
        facts.home = home.c_str();
        return DecideFilePlaces(facts);
    }
};

}  // namespace

// The cases fit one rule: installed when asked for, or when no writable data is beside the program
// and the install folder has data. So 0, 0, 1 gives 1, while 0, 1, 1 stays with the run folder.
TEST(FilePlaces, TheRunFolderIsKeptUnlessNoWritableDataStandsBesideTheProgram) {
    struct Case {
        int asked, beside, hasData, installed;
    } cases[] = {
        {0, 1, 1, 0},                // the run folder, even with an install on the machine
        {0, 1, 0, 0}, {0, 0, 0, 0},  // nothing installed to read instead: as before
        {0, 0, 1, 1},                // the program in /usr/games
        {1, 1, 0, 1},                // --installed
    };
    for (const Case& c : cases) {
        const FilePlaces places = DecideFilePlaces(Facts(c.asked, c.beside, c.hasData));
        EXPECT_EQ(places.installed, c.installed) << c.asked << c.beside << c.hasData;
    }
}

// Each folder is worked out from its own variable, then from the home. With no home and only
// /x/cfg given, the settings still have a place while the saves folder is empty.
TEST(FilePlaces, PlayerFoldersFollowTheXdgVariablesOrTheirDefaults) {
    struct Case {
        const char* home;
        const char* config;
        const char* data;
        const char* configFolder;
        const char* savesFolder;
    } cases[] = {
        {"/home/ann", nullptr, nullptr, "/home/ann/.config/delvo/", "/home/ann/.local/share/delvo/"},
        {"/home/ann", "", "", "/home/ann/.config/delvo/", "/home/ann/.local/share/delvo/"},
        // Relative ones are not to be used, as the XDG rules say.
        {"/home/ann", "cfg", "share", "/home/ann/.config/delvo/", "/home/ann/.local/share/delvo/"},
        {"/home/ann", "/x/cfg", "/x/share", "/x/cfg/delvo/", "/x/share/delvo/"},
        {nullptr, "/x/cfg", nullptr, "/x/cfg/delvo/", ""},
        {"", nullptr, nullptr, "", ""},
    };
    for (const Case& c : cases) {
        FilePlacesFacts facts = Facts(1, 0, 1);
        facts.home = c.home;
        facts.xdgConfigHome = c.config;
        facts.xdgDataHome = c.data;
        const FilePlaces places = DecideFilePlaces(facts);
        // A null value can go into the message: GoogleTest prints it as (null).
        EXPECT_EQ(places.configFolder, c.configFolder) << c.config;
        EXPECT_EQ(places.savesFolder, c.savesFolder) << c.data;
        // Without a saves folder this must be empty too, as a bare "player/" would point into the
        // current folder. With /x/share it is /x/share/delvo/player/.
        EXPECT_EQ(places.playerFolder, places.savesFolder.empty() ? "" : places.savesFolder + "player/");
        // The fact came without the last slash and the place has one. InstalledCopy passes a
        // folder that already ends in one, and the next test expects it not doubled.
        EXPECT_EQ(places.shippedFolder, "/usr/share/games/delvo/");
    }
}

TEST(FilePlaces, EveryNameMapsOntoItsPlace) {
    InstalledCopy copy;
    filePlaces = copy.Places();
    const std::string config = copy.home + "/.config/delvo/";
    const std::string saves = copy.home + "/.local/share/delvo/";
    const std::string& shipped = copy.shipped;
    ASSERT_EQ(PreparePlayerFolders(filePlaces), 0);
    // Reading depends on what is on the disk, so these two files must be there before the table is
    // checked. They make delvo.scr and own.bmp resolve to the player's copies, while player.txt,
    // which only the shipped folder has, falls back to that one.
    copy.dir.Write("home/.local/share/delvo/delvo.scr", "rows");
    copy.dir.Write("home/.local/share/delvo/player/own.bmp", "own");
    struct Case {
        const char* name;
        int use;
        std::string place;
    } cases[] = {
        {"./data/delvo.ini", PlaceForReading, config + "delvo.ini"},
        {"./data/delvo.ini.new", PlaceForWriting, config + "delvo.ini.new"},
        {"./data/delvo.scr", PlaceForReading, saves + "delvo.scr"},
        {"./data/delvotime.scr", PlaceForReading, shipped + "data/delvotime.scr"},  // none yet
        {"./data/delvotime.scr", PlaceForWriting, saves + "delvotime.scr"},
        {"./data/delvo-3.replay.new", PlaceForWriting, saves + "delvo-3.replay.new"},
        {"./data/demo.replay", PlaceForReading, shipped + "data/demo.replay"},
        {"./data/bmp/blockbg.txt", PlaceForReading, shipped + "data/bmp/blockbg.txt"},
        {"./data/bmp/pelkor/a.bmp", PlaceForWriting, shipped + "data/bmp/pelkor/a.bmp"},
        {"./player/own.bmp", PlaceForReading, saves + "player/own.bmp"},
        {"./player/player.txt", PlaceForReading, shipped + "player/player.txt"},
        // Names of the player's own, as on the command line, are taken as they are.
        {"/tmp/x.replay", PlaceForReading, "/tmp/x.replay"},
        {"data/delvo-0.replay", PlaceForReading, "data/delvo-0.replay"},
    };
    for (const Case& c : cases) EXPECT_EQ(PlaceOf(c.name, c.use), c.place) << c.name;

    // With installed at 0 the same names must come back unchanged for both uses, though the
    // player's files still stand in the scratch home.
    filePlaces = FilePlaces{0, "", "", "", ""};
    for (const Case& c : cases) EXPECT_EQ(PlaceOf(c.name, c.use), c.name) << "portable";
}

TEST(FilePlaces, FirstStartGivesThePlayerPrivateFoldersAndACopyOfTheSettings) {
    InstalledCopy copy;
    const FilePlaces places = copy.Places();
    ASSERT_EQ(PreparePlayerFolders(places), 0);
    for (const std::string& folder : {places.configFolder, places.savesFolder, places.playerFolder}) {
        struct stat info;
        // An assert, since info holds nothing usable if stat fails.
        ASSERT_EQ(stat(folder.c_str(), &info), 0) << folder;
        // The mask drops the file type bits; 0700 leaves access to the owner alone.
        EXPECT_EQ(info.st_mode & 0777, 0700u) << folder;
    }
    const std::string own = places.configFolder + "delvo.ini";
    EXPECT_EQ(ReadText(own), "# shipped\nGENERAL_VOLUME 75\n");
    // The player's own settings are never overwritten by the shipped ones.
    copy.dir.Write("home/.config/delvo/delvo.ini", "GENERAL_VOLUME 20\n");
    // The second call finds folders and settings in place, and that must count as success.
    ASSERT_EQ(PreparePlayerFolders(places), 0);
    EXPECT_EQ(ReadText(own), "GENERAL_VOLUME 20\n");
}

TEST(FilePlaces, AnInstalledGameReadsAndSavesInThePlayersFoldersOnly) {
    InstalledCopy copy;
    filePlaces = copy.Places();
    ASSERT_EQ(PreparePlayerFolders(filePlaces), 0);
    // Taken after the folders are prepared and before the first load or save, to be compared at
    // the very end.
    const std::string shippedBefore = Listing(copy.shipped);

    // 40 differs from the shipped 75, so the value loaded below shows which of the two files was
    // read.
    copy.dir.Write("home/.config/delvo/delvo.ini", "GENERAL_VOLUME 40\n");
    ASSERT_EQ(LoadSettingsFrom("./data/delvo.ini"), 0);
    EXPECT_EQ(settings.generalVolume, 40);
    EXPECT_EQ(SaveVolumeSetting("./data/delvo.ini", 55), 0);
    EXPECT_EQ(ReadText(copy.home + "/.config/delvo/delvo.ini"), "GENERAL_VOLUME 55\n");

    RankingTable table;
    LoadRanking(table, "./data/delvo.scr");
    table.scores[0] = 123456;
    ASSERT_EQ(SaveRanking(table, "./data/delvo.scr"), 0);
    RankingTable back;
    LoadRanking(back, "./data/delvo.scr");
    EXPECT_EQ(back.scores[0], 123456);
    // Reading the score back only shows that save and load agree on a place; this shows it is the
    // player's.
    EXPECT_TRUE(std::filesystem::exists(copy.home + "/.local/share/delvo/delvo.scr"));

    Replay replay;
    ASSERT_EQ(LoadReplay(DELVO_SOURCE_DIR "/tests/replays/short.replay", replay), 0);
    EXPECT_EQ(SaveReplay(replay, "./data/delvo-0.replay"), 0);
    Replay read;
    EXPECT_EQ(LoadReplay("./data/delvo-0.replay", read), 0);
    EXPECT_TRUE(std::filesystem::exists(copy.home + "/.local/share/delvo/delvo-0.replay"));

    EXPECT_EQ(Listing(copy.shipped), shippedBefore);
}

TEST(FilePlaces, WithoutAHomeASaveFailsUnderTheNameTheGameGivesIt) {
    InstalledCopy copy;
    FilePlacesFacts facts = Facts(1, 0, 1);
    facts.installFolder = copy.shipped.c_str();
    // Facts left the XDG variables null, so without a home there is no saves folder at all.
    facts.home = nullptr;
    filePlaces = DecideFilePlaces(facts);
    const std::string shippedBefore = Listing(copy.shipped);
    RankingTable table;
    LoadRanking(table, "./data/delvo.scr");
    // Started after the load, so that only what the save prints is captured.
    testing::internal::CaptureStderr();
    EXPECT_EQ(SaveRanking(table, "./data/delvo.scr"), -1);
    const std::string said = testing::internal::GetCapturedStderr();
    // Searching back from position 0 can match only at the start, so 0 means the message begins
    // with the game's own name for the file, not a mapped path.
    EXPECT_EQ(said.rfind("cant open ./data/delvo.scr", 0), 0u) << said;
    EXPECT_EQ(Listing(copy.shipped), shippedBefore);
}

TEST(FilePlaces, InstalledOnTheCommandLineIsTakenOffBeforeTheGameReadsIt) {
    // Arrays rather than literals, because argv needs writable char pointers.
    char program[] = "delvo", installed[] = "--installed", replay[] = "--replay", file[] = "x.replay";
    char* args[] = {program, installed, replay, file, nullptr};
    int argc = 4;
    char** argv = args;
    StartFilePlaces(argc, argv);
    // The count drops from 4 to 3 and the later arguments move down one; an assert, as argv[2] is
    // read below.
    ASSERT_EQ(argc, 3);
    EXPECT_STREQ(argv[0], "delvo");
    EXPECT_STREQ(argv[1], "--replay");
    EXPECT_STREQ(argv[2], "x.replay");
    // The handheld takes it off too, and keeps its run folder.
    EXPECT_EQ(filePlaces.installed, platformComforts.installable);
    if (platformComforts.installable) {
        // Looks for the folder within the path, since what stands before it is not fixed here.
        EXPECT_NE(filePlaces.shippedFolder.find("share/games/delvo/"), std::string::npos);
    }
}
