#include "ranking/ranking.h"

#include <sys/resource.h>
#include <sys/stat.h>
#include <unistd.h>

#include <csignal>
#include <functional>

#include <cstring>
#include <filesystem>
#include <fstream>
#include <sstream>
#include <string>

#include <gtest/gtest.h>

#include "ranking/results.h"
#include "temp_dir.h"

namespace {

std::string DefaultFileText() {
    std::string text;
    char row[64];
    for (int i = 0; i < RankingRows; ++i) {
        snprintf(row, sizeof row, "%3s\n%10d\n%10d\n%10d\n", defaultRanking.names[i], defaultRanking.times[i],
                 defaultRanking.depths[i], defaultRanking.scores[i]);
        text += row;
    }
    // The one default name with a blank is stored with its blank marked.
    text.replace(text.find("YY "), 3, "YY-");
    return text;
}

void ExpectRow(const RankingTable& t, int row, const char* name, int time, int depth, int score) {
    SCOPED_TRACE(row);
    EXPECT_STREQ(t.names[row], name);
    EXPECT_EQ(t.times[row], time);
    EXPECT_EQ(t.depths[row], depth);
    EXPECT_EQ(t.scores[row], score);
}

}  // namespace

TEST(RankingFiles, MissingFileGivesTheDefaultsAndWritesThem) {
    TempDir dir;
    RankingTable table{};
    testing::internal::CaptureStdout();
    LoadRanking(table, dir.File("delvo.scr").c_str());
    LoadRanking(table, dir.File("delvotime.scr").c_str());
    EXPECT_EQ(testing::internal::GetCapturedStdout(), "create new save file\ncreate new save file\n");
    for (const char* name : {"delvo.scr", "delvotime.scr"}) {
        std::string text = ReadFile(dir.File(name));
        EXPECT_EQ(text.size(), 370u);
        EXPECT_EQ(text.find("BIZ"), std::string::npos);
        EXPECT_EQ(text, DefaultFileText());
        EXPECT_FALSE(std::filesystem::exists(dir.File(std::string(name) + ".new")));
    }
    ExpectRow(table, 0, "VOX", 100000, 100, 100);
    ExpectRow(table, 10, "BIZ", 100000, 0, 0);
    // Read back, the default rows are the same, the blank in "YY " included.
    RankingTable again{};
    testing::internal::CaptureStdout();
    LoadRanking(again, dir.File("delvo.scr").c_str());
    EXPECT_EQ(testing::internal::GetCapturedStdout(), "");
    for (int row = 0; row < RankingRows; ++row)
        ExpectRow(again, row, defaultRanking.names[row], defaultRanking.times[row],
                  defaultRanking.depths[row], defaultRanking.scores[row]);
}

TEST(RankingFiles, RoundTripIsByteForByte) {
    TempDir dir;
    std::string path = dir.File("delvo.scr");
    RankingTable table = defaultRanking;
    strcpy(table.names[2], "A");    // short: written right-aligned
    strcpy(table.names[3], "A B");  // inner blank
    strcpy(table.names[4], " Q_");  // leading blank left by a delete
    strcpy(table.names[5], "___");  // a placeholder never reads back as one
    table.scores[6] = 2147483647;
    table.times[7] = -5;
    ASSERT_EQ(SaveRanking(table, path.c_str()), 0);
    std::string first = ReadFile(path);
    EXPECT_NE(first.find("\n  A\n"), std::string::npos);
    RankingTable back{};
    LoadRanking(back, path.c_str());
    ExpectRow(back, 2, "A", 100000, 80, 80);
    ExpectRow(back, 3, "A B", 100000, 70, 70);
    ExpectRow(back, 4, " Q_", 100000, 60, 60);
    ExpectRow(back, 5, "N.R", 100000, 50, 50);
    EXPECT_EQ(back.scores[6], 2147483647);
    EXPECT_EQ(back.times[7], -5);
    ASSERT_EQ(SaveRanking(back, path.c_str()), 0);
    EXPECT_EQ(ReadFile(path), first);
}

TEST(RankingFiles, DamagedFileIsReadAsFarAsItMatches) {
    TempDir dir;
    struct {
        const char* name;
        std::string text;
        int rowsChanged;          // rows 0.. that take the file's values
        const char* partialName;  // the next row's name as read, or none
        int partialTime;          // and its time, or -1 when untouched
    } cases[] = {
        {"two whole rows, then junk", "AAA\n1\n2\n3\nBBB\n4\n5\n6\nCCC\nxyz\n", 2, "CCC", -1},
        {"ends inside a row", "AAA 1 2 3 BBB 4", 1, "BBB", 4},
        {"empty file", "", 0, nullptr, -1},
        {"a lone sign is no number", "AAA 1 2 3 BBB - 5 6", 1, "BBB", -1},
        {"a sign and no digits", "AAA 1 2 3 BBB +x 5 6", 1, "BBB", -1},
    };
    for (auto& c : cases) {
        SCOPED_TRACE(c.name);
        RankingTable table = defaultRanking;
        LoadRanking(table, dir.Write("r.scr", c.text).c_str());
        if (c.rowsChanged >= 1) ExpectRow(table, 0, "AAA", 1, 2, 3);
        if (c.rowsChanged >= 2) ExpectRow(table, 1, "BBB", 4, 5, 6);
        int next = c.rowsChanged;
        if (c.partialName) {
            EXPECT_STREQ(table.names[next], c.partialName);
            EXPECT_EQ(table.times[next], c.partialTime >= 0 ? c.partialTime : defaultRanking.times[next]);
            EXPECT_EQ(table.depths[next], defaultRanking.depths[next]);
            ++next;
        }
        for (int row = next; row < RankingTableRows; ++row)
            ExpectRow(table, row, defaultRanking.names[row], defaultRanking.times[row],
                      defaultRanking.depths[row], defaultRanking.scores[row]);
    }
}

TEST(RankingFiles, NumbersBeyondAnIntAreClampedAndReadInTenCharacterFields) {
    TempDir dir;
    std::string text = "AAA 99999999999999 -99999999999 +7 BBB 1 2 3\n";
    RankingTable table = defaultRanking;
    LoadRanking(table, dir.Write("r.scr", text).c_str());
    // "%10d" takes ten characters at a time: the long time is read in pieces.
    EXPECT_EQ(table.times[0], 2147483647);   // 9999999999
    EXPECT_EQ(table.depths[0], 9999);        // the rest of it
    EXPECT_EQ(table.scores[0], -999999999);  // ten characters of the negative number
    EXPECT_STREQ(table.names[1], "99");      // the rest of that number, read as a name
}

TEST(RankingFiles, EachFailedSaveIsOneLineSayingWhatFailed) {
    // They ran together on one line, as "cant open" even when the write
    // itself failed; nothing is left beside the file, which stays as it was.
    TempDir dir;
    struct Case {
        const char* name;
        std::string path;
        const char* said;  // after the path
        std::function<void()> before, after;
    } cases[] = {
        {"no folder", dir.File("missing/delvo.scr"), ": No such file or directory", nullptr, nullptr},
        {"a folder in the file's place", dir.File("folder"), ": Is a directory",
         [&] { std::filesystem::create_directory(dir.File("folder")); }, nullptr},
        // A full disk, as the process's file size limit gives it.
        {"the write fails", dir.File("full.scr"), ": File too large",
         [] {
             signal(SIGXFSZ, SIG_IGN);
             // Below the table's 370 bytes, above the two lines said.
             const rlimit small = {250, RLIM_INFINITY};
             setrlimit(RLIMIT_FSIZE, &small);
         },
         [] {
             const rlimit none = {RLIM_INFINITY, RLIM_INFINITY};
             setrlimit(RLIMIT_FSIZE, &none);
             signal(SIGXFSZ, SIG_DFL);
         }},
    };
    const char* const steps[] = {"cant open ", "cant replace ", "cant write "};
    for (int i = 0; i < 3; ++i) {
        const Case& c = cases[i];
        SCOPED_TRACE(c.name);
        if (c.before) c.before();
        testing::internal::CaptureStderr();
        EXPECT_EQ(SaveRanking(defaultRanking, c.path.c_str()), -1);
        EXPECT_EQ(SaveRanking(defaultRanking, c.path.c_str()), -1);
        const std::string said = testing::internal::GetCapturedStderr();
        if (c.after) c.after();
        const std::string line = steps[i] + c.path + c.said + "\n";
        EXPECT_EQ(said, line + line);
        EXPECT_FALSE(std::filesystem::exists(c.path + ".new"));
    }
    EXPECT_FALSE(std::filesystem::exists(dir.File("full.scr")));
}

TEST(RankingFiles, SaveCutShortLeavesTheOldFileWhole) {
    TempDir dir;
    std::string path = dir.File("delvo.scr");
    ASSERT_EQ(SaveRanking(defaultRanking, path.c_str()), 0);
    std::string before = ReadFile(path);
    RankingTable changed = defaultRanking;
    changed.scores[0] = 5555;
    rankingBeforeReplace = [](const char*) { return -1; };
    EXPECT_EQ(SaveRanking(changed, path.c_str()), -1);
    rankingBeforeReplace = nullptr;
    EXPECT_EQ(ReadFile(path), before);
    // The next save goes through and replaces the file whole.
    ASSERT_EQ(SaveRanking(changed, path.c_str()), 0);
    RankingTable back{};
    LoadRanking(back, path.c_str());
    EXPECT_EQ(back.scores[0], 5555);
}

namespace {

struct PlaceCase {
    const char* name;
    int score, depth, time;
    int result, scoreRow, timeRow;
};

}  // namespace

TEST(PlaceResult, ReachesTheTablesItEarns) {
    PlaceCase cases[] = {
        {"game over below every score", 5, 40, NoGoalTime, -1, 10, 10},
        {"game over with the best score", 500, 300, NoGoalTime, 10, 0, 10},
        {"game over in the middle", 65, 300, NoGoalTime, 10, 4, 10},
        {"goal, best time, lowest score", 1, 1000, 90000, 0, 10, 0},
        {"goal, best time and score", 900, 1000, 50000, 0, 0, 0},
        {"goal, slowest of all", 3, 1000, 200000, -1, 10, 10},
    };
    for (auto& c : cases) {
        SCOPED_TRACE(c.name);
        scoreRanking = defaultRanking;
        timeRanking = defaultRanking;
        EXPECT_EQ(PlaceResult(c.score, c.depth, c.time), c.result);
        EXPECT_EQ(nameEntry.scoreRow, c.scoreRow);
        EXPECT_EQ(nameEntry.timeRow, c.timeRow);
        EXPECT_EQ(nameEntry.entryScore, c.score);
        EXPECT_EQ(nameEntry.entryDepth, c.depth);
        EXPECT_EQ(nameEntry.entryTime, c.time);
        EXPECT_EQ(scoreRanking.scores[c.scoreRow], c.score);
        if (c.result >= 0) {
            EXPECT_STREQ(nameEntry.entryName, "___");
        }
    }
}

TEST(PlaceResult, EntryStateStartsAfresh) {
    scoreRanking = defaultRanking;
    timeRanking = defaultRanking;
    nameEntry.charCursor = 30;
    nameEntry.entryLength = 2;
    nameEntry.addLatch = nameEntry.deleteLatch = nameEntry.stepDelay = nameEntry.cursorStep = 1;
    PlaceResult(500, 10, NoGoalTime);
    EXPECT_EQ(nameEntry.charCursor + nameEntry.entryLength + nameEntry.addLatch + nameEntry.deleteLatch +
                  nameEntry.stepDelay + nameEntry.cursorStep,
              0);
}

TEST(PlaceResult, GameOverNeverEntersTheTimeTableWhileItHoldsFasterTimes) {
    scoreRanking = defaultRanking;
    timeRanking = defaultRanking;
    for (int played = 0; played < 12; ++played) {
        PlaceResult(1000 + played, 500, NoGoalTime);
        EXPECT_EQ(nameEntry.timeRow, 10);
        strcpy(scoreRanking.names[nameEntry.scoreRow], "ZZZ");
        strcpy(timeRanking.names[nameEntry.timeRow], "ZZZ");
    }
    for (int row = 0; row < RankingRows; ++row) EXPECT_EQ(timeRanking.times[row], 100000);
}

TEST(PlaceResult, TiesKeepTheOrderTheSortsLeave) {
    // Equal scores: the new result goes below the rows that already hold that score.
    scoreRanking = defaultRanking;
    timeRanking = defaultRanking;
    PlaceResult(70, 70, 100000);
    EXPECT_EQ(nameEntry.scoreRow, 4);
    EXPECT_STREQ(scoreRanking.names[3], "RLT");
    // In the time table every row ties on time; its depth and score sorts put
    // the new row (depth 70, score 70) in among them by score.
    EXPECT_EQ(nameEntry.timeRow, 4);
    EXPECT_STREQ(timeRanking.names[3], "RLT");
    EXPECT_STREQ(timeRanking.names[5], "EBU");
}

TEST(PlaceResult, SortsAreExchangeSortsOverElevenRows) {
    RankingTable t = defaultRanking;
    for (int row = 0; row < RankingTableRows; ++row) t.times[row] = (row * 7) % 11;
    SortByTime(t);
    for (int row = 0; row < RankingTableRows; ++row) EXPECT_EQ(t.times[row], row);
    SortByScore(t);
    EXPECT_EQ(t.scores[0], 100);
    EXPECT_EQ(t.scores[10], 0);
    SwapRankingRows(t, 0, 10);
    EXPECT_EQ(t.scores[0], 0);
    EXPECT_STREQ(t.names[10], "VOX");
}

TEST(RankingFiles, RowsLeftEmptyByAShortFileSaveAndReadBackInStep) {
    // A short file leaves the rest of a zero-filled table as it was: empty
    // names. Saved at exit, the next start must still read every row in step.
    TempDir dir;
    std::string path = dir.Write("delvo.scr", "AAA 1 2 3\n");
    RankingTable table{};
    LoadRanking(table, path.c_str());
    ExpectRow(table, 0, "AAA", 1, 2, 3);
    ASSERT_EQ(SaveRanking(table, path.c_str()), 0);
    std::string first = ReadFile(path);
    EXPECT_EQ(first.size(), 370u);
    RankingTable back = defaultRanking;
    LoadRanking(back, path.c_str());
    ExpectRow(back, 0, "AAA", 1, 2, 3);
    for (int row = 1; row < RankingRows; ++row) {
        SCOPED_TRACE(row);
        EXPECT_EQ(back.times[row], 0);
        EXPECT_EQ(back.depths[row], 0);
        EXPECT_EQ(back.scores[row], 0);
        // Shown as the empty name was: three blanks.
        char shown[8];
        snprintf(shown, sizeof shown, "%3s", back.names[row]);
        EXPECT_STREQ(shown, "   ");
    }
    ASSERT_EQ(SaveRanking(back, path.c_str()), 0);
    EXPECT_EQ(ReadFile(path), first);
}

TEST(RankingFiles, AFileWrittenOnAnyMachineReadsAndSavesByteForByte) {
    // The same bytes on the desktop and on the handheld's ARM processor
    // (unsigned char, another ABI): a memory card moves either way.
    const std::string text =
        "VOX\n    100000\n       100\n2147483647\n"
        "  A\n   1000000\n        12\n       340\n"
        "A-B\n     99999\n      1000\n     70000\n"
        "-Q_\n         0\n         0\n         0\n"
        "N.R\n        -5\n        -1\n        -7\n"
        "J.Q\n    100000\n        50\n        50\n"
        "YY-\n    100000\n        40\n        40\n"
        "9_9\n    100000\n        30\n        30\n"
        "HUN\n    100000\n        20\n        20\n"
        "WEL\n    100000\n        10\n        10\n";
    ASSERT_EQ(text.size(), 370u);
    TempDir dir;
    std::string path = dir.Write("delvo.scr", text);
    RankingTable table{};
    LoadRanking(table, path.c_str());
    ExpectRow(table, 0, "VOX", 100000, 100, 2147483647);
    ExpectRow(table, 1, "A", 1000000, 12, 340);
    ExpectRow(table, 2, "A B", 99999, 1000, 70000);
    ExpectRow(table, 3, " Q_", 0, 0, 0);
    ExpectRow(table, 4, "N.R", -5, -1, -7);
    ExpectRow(table, 6, "YY ", 100000, 40, 40);
    ExpectRow(table, 7, "9_9", 100000, 30, 30);
    ASSERT_EQ(SaveRanking(table, path.c_str()), 0);
    EXPECT_EQ(ReadFile(path), text);
}

// A ranking file that is there but cannot be read may still hold the
// player's rows: the game plays with the defaults and never saves over it.
TEST(RankingFiles, AFileThatCannotBeReadIsLeftAlone) {
    struct Case {
        const char* what;
        void (*make)(const std::string& path);
    } cases[] = {
        // Opening fails with ELOOP, for root too.
        {"a link that loops", [](const std::string& path) { std::filesystem::create_symlink(path, path); }},
        // Opens, then every read fails.
        {"a folder in its place", [](const std::string& path) { std::filesystem::create_directory(path); }},
        {"no permission to read",
         [](const std::string& path) {
             std::ofstream(path) << "AAA\n1\n2\n3\n";
             chmod(path.c_str(), 0);
         }},
    };
    for (auto& c : cases) {
        SCOPED_TRACE(c.what);
        TempDir dir;
        const std::string path = dir.File("delvo.scr");
        c.make(path);
        if (std::string(c.what) == "no permission to read" && access(path.c_str(), R_OK) == 0)
            continue;  // root
        const auto before = std::filesystem::symlink_status(path).type();
        RankingTable table{};
        table.scores[0] = 7;
        testing::internal::CaptureStdout();
        testing::internal::CaptureStderr();
        LoadRanking(table, path.c_str());
        EXPECT_EQ(testing::internal::GetCapturedStdout(), "");
        EXPECT_EQ(testing::internal::GetCapturedStderr(),
                  "ERROR:cant read " + path + " at LoadRanking(), leaving it alone\n");
        for (int row = 0; row < RankingTableRows; ++row)
            ExpectRow(table, row, defaultRanking.names[row], defaultRanking.times[row],
                      defaultRanking.depths[row], defaultRanking.scores[row]);
        // Neither at start nor at the end of the run does anything go over it.
        table.scores[0] = 9999;
        EXPECT_EQ(SaveRanking(table, path.c_str()), -1);
        EXPECT_EQ(std::filesystem::symlink_status(path).type(), before);
        EXPECT_FALSE(std::filesystem::exists(std::filesystem::symlink_status(path + ".new")));
    }
}

TEST(RankingFiles, LeftoverNewFileFromAKilledSaveIsRemovedAtStart) {
    TempDir dir;
    const std::string path = dir.File("delvo.scr");
    RankingTable mine = defaultRanking;
    mine.scores[0] = 4321;
    ASSERT_EQ(SaveRanking(mine, path.c_str()), 0);
    dir.Write("delvo.scr.new", "VOX\n    100");  // cut off mid-write
    RankingTable table{};
    testing::internal::CaptureStdout();
    LoadRanking(table, path.c_str());
    EXPECT_EQ(testing::internal::GetCapturedStdout(), "");
    EXPECT_FALSE(std::filesystem::exists(path + ".new"));
    EXPECT_EQ(table.scores[0], 4321);
    // And with no ranking file beside it, the defaults are written as ever.
    dir.Write("delvotime.scr.new", "junk");
    testing::internal::CaptureStdout();
    LoadRanking(table, dir.File("delvotime.scr").c_str());
    EXPECT_EQ(testing::internal::GetCapturedStdout(), "create new save file\n");
    EXPECT_FALSE(std::filesystem::exists(dir.File("delvotime.scr.new")));
    EXPECT_EQ(ReadFile(dir.File("delvotime.scr")), DefaultFileText());
}
