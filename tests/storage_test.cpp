// The safe writes and the end of the program: what stands beside a file
// (a FIFO would wait for a reader for ever) is made afresh, and the saves as
// the program ends are finished before a hang-up or terminate signal acts.

#include "platform/storage.h"

#include "temp_dir.h"

#include <csignal>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <string>

#include <sys/stat.h>

#include <gtest/gtest.h>

namespace {

volatile sig_atomic_t arrived = 0;

void Note(int signal) {
    arrived = signal;
}

}  // namespace

TEST(SafeWrite, WhatStandsBesideTheFileIsMadeAfresh) {
    TempDir dir;
    const std::string path = dir.File("delvo.scr");
    struct Case {
        const char* name;
        int (*make)(const char* newPath);
    } cases[] = {
        {"a FIFO", [](const char* p) { return mkfifo(p, 0600); }},
        {"a link", [](const char* p) { return symlink("/dev/null", p); }},
        {"an old new file", [](const char* p) { return std::ofstream(p) << "half" ? 0 : -1; }},
    };
    alarm(30);
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        ASSERT_EQ(c.make((path + ".new").c_str()), 0);
        EXPECT_EQ(ReplaceFileSafely(path.c_str(), c.name), 0);
        EXPECT_EQ(ReadFile(path), c.name);
        EXPECT_FALSE(std::filesystem::exists(path + ".new"));
    }
    alarm(0);
}

TEST(EndingSignals, AHangUpDuringTheSavesWaitsUntilTheyAreDone) {
    for (int signal : {SIGHUP, SIGTERM, SIGINT}) {
        SCOPED_TRACE(signal);
        arrived = 0;
        auto before = std::signal(signal, Note);
        HoldEndingSignals();
        raise(signal);
        EXPECT_EQ(arrived, 0);
        ReleaseEndingSignals();
        EXPECT_EQ(arrived, signal);
        std::signal(signal, before);
    }
}
