// Whatever stands where the game expects one of its files: a FIFO (whose
// opening waited for a writer for ever), /dev/zero (read for ever) or a
// folder. Every reader refuses it at once with the message it gives for a
// file it cannot open, and the game carries on.

#include "assets/bitmaps.h"
#include "assets/font.h"
#include "platform/read_file.h"
#include "ranking/ranking.h"
#include "replay/replay.h"
#include "settings/settings.h"
#include "sound/effects.h"
#include "sound/music.h"
#include "temp_dir.h"

#include <cerrno>
#include <cstring>
#include <functional>
#include <string>

#include <sys/stat.h>
#include <unistd.h>

#include <gtest/gtest.h>

namespace {

struct Reader {
    const char* name;
    // Reads path as the game reads that file; 0 when it was refused.
    std::function<int(const std::string& path)> read;
    // What it says on standard error; PATH stands for the path.
    const char* message;
};

std::string WithPath(std::string text, const std::string& path) {
    const size_t at = text.find("PATH");
    if (at != std::string::npos) text.replace(at, 4, path);
    return text;
}

const Reader readers[] = {
    {"the settings", [](const std::string& p) { return LoadSettingsFrom(p.c_str()) == -1 ? 0 : 1; },
     "ERROR:cant open PATH\n"},
    {"the volume written back",
     [](const std::string& p) { return SaveVolumeSetting(p.c_str(), 40) == -1 ? 0 : 1; },
     "ERROR:cant write PATH at SaveVolumeSetting()\n"},
    {"a ranking table",
     [](const std::string& p) {
         RankingTable table{};
         LoadRanking(table, p.c_str());
         // Played with the defaults, and never written over.
         return memcmp(&table, &defaultRanking, sizeof table) == 0 && SaveRanking(table, p.c_str()) == -1 ? 0
                                                                                                          : 1;
     },
     "ERROR:cant read PATH at LoadRanking(), leaving it alone\n"},
    {"a bitmap list",
     [](const std::string& p) {
         CBmps* set = CBmpsInit(4);
         const int result = CBmpsLoadFromFile(set, p.c_str(), "");
         CBmpsFree(set);
         return result == -1 ? 0 : 1;
     },
     "ERROR:cant open PATH\n"},
    {"a picture",
     [](const std::string& p) {
         CBmps* set = CBmpsInit(4);
         const int result = CBmpsLoad(set, p.c_str(), 0);
         CBmpsFree(set);
         return result == -1 ? 0 : 1;
     },
     "ERROR:NO MEMORY or cant find PATH at CBmpsLoad()\n"},
    {"the font",
     [](const std::string& p) {
         Cffont* face = CffontInit(p.c_str(), 8, 8, 255, 0, 255);
         CffontFree(face);
         return face ? 1 : 0;
     },
     "ERROR:NO MEMORY or cant find PATH at CffontInit\n"},
    {"the effect list",
     [](const std::string& p) { return LoadSoundEffectsFrom(p.c_str(), "") == -1 ? 0 : 1; }, ""},
    {"an effect", [](const std::string& p) { return LoadCheckedSample(p.c_str()) ? 1 : 0; }, ""},
    {"the music list", [](const std::string& p) { return LoadMusicListFrom(p.c_str()) == -1 ? 0 : 1; }, ""},
    {"a module", [](const std::string& p) { return LoadMusicFrom("", p.c_str()) == -1 ? 0 : 1; }, ""},
    {"a replay",
     [](const std::string& p) {
         Replay replay;
         return LoadReplay(p.c_str(), replay) == -1 ? 0 : 1;
     },
     "ERROR:cant open PATH\n"},
};

struct Special {
    const char* what;
    std::function<int(const std::string& path)> make;
};

const Special specials[] = {
    {"a FIFO", [](const std::string& p) { return mkfifo(p.c_str(), 0600); }},
    {"/dev/zero", [](const std::string& p) { return symlink("/dev/zero", p.c_str()); }},
    {"a folder", [](const std::string& p) { return mkdir(p.c_str(), 0700); }},
};

}  // namespace

TEST(SpecialFiles, EveryReaderRefusesThemAtOnce) {
    // A reader that waits or reads for ever is stopped here, and the test
    // fails, instead of hanging.
    alarm(60);
    for (const Special& special : specials) {
        for (const Reader& reader : readers) {
            SCOPED_TRACE(std::string(special.what) + " as " + reader.name);
            TempDir dir;
            const std::string path = dir.File("file");
            ASSERT_EQ(special.make(path), 0);
            testing::internal::CaptureStderr();
            EXPECT_EQ(reader.read(path), 0);
            const std::string said = testing::internal::GetCapturedStderr();
            EXPECT_EQ(said, WithPath(reader.message, path));
        }
    }
    alarm(0);
}

TEST(SpecialFiles, OnlyRegularFilesWithinTheirSizeOpen) {
    TempDir dir;
    const std::string fifo = dir.File("fifo"), text = dir.Write("text", "0123456789");
    ASSERT_EQ(mkfifo(fifo.c_str(), 0600), 0);
    struct Case {
        std::string path;
        long long maxBytes;
        int error;  // 0: opens
    } cases[] = {
        {text, 10, 0},
        {text, 9, EFBIG},
        {fifo, 1 << 20, EINVAL},
        {dir.path, 1 << 20, EINVAL},
        {"/dev/zero", 1 << 20, EINVAL},
        {dir.File("none"), 1 << 20, ENOENT},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.path);
        errno = 0;
        FILE* file = OpenFileForReading(c.path.c_str(), c.maxBytes);
        EXPECT_EQ(file != nullptr, c.error == 0);
        if (c.error) {
            EXPECT_EQ(errno, c.error);
        }
        if (!file) continue;
        // Read as any file, to its end.
        char bytes[16] = {};
        EXPECT_EQ(fread(bytes, 1, sizeof bytes, file), 10u);
        EXPECT_STREQ(bytes, "0123456789");
        fclose(file);
    }
}
