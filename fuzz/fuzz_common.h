#pragma once
// Pieces shared by the fuzz targets: a scratch folder of the process's own
// for the readers that take a path, and a way to stop on a broken promise
// so that libFuzzer keeps the input.

#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <set>
#include <string>

#include <unistd.h>

namespace fuzz {

struct Scratch {
    std::string folder;
    std::set<std::string> files;
    Scratch() {
        char name[] = "/tmp/delvo-fuzz-XXXXXX";
        if (!mkdtemp(name)) abort();
        folder = name;
    }
    ~Scratch() {
        for (const std::string& file : files) unlink(file.c_str());
        rmdir(folder.c_str());
    }
};

// Made once per process, emptied and removed at exit.
inline Scratch& TheScratch() {
    static Scratch scratch;
    return scratch;
}

inline std::string ScratchPath(const std::string& name) {
    std::string path = TheScratch().folder + "/" + name;
    TheScratch().files.insert(path);
    return path;
}

// Writes the bytes to name in the scratch folder and gives its path.
inline std::string WriteScratch(const std::string& name, const void* data, size_t size) {
    const std::string path = ScratchPath(name);
    FILE* file = fopen(path.c_str(), "wb");
    if (!file) abort();
    if (size && fwrite(data, 1, size, file) != size) abort();
    fclose(file);
    return path;
}

// The scratch folder as a prefix, ending in "/".
inline std::string ScratchPrefix() {
    return TheScratch().folder + "/";
}

// Standard error as it was before libFuzzer closed it to the game's own
// messages (-close_fd_mask), so that a broken promise still reaches the log.
inline const int reportFd = dup(2);

// A promise of the code under test did not hold: libFuzzer saves the input.
[[noreturn]] inline void Broken(const char* what) {
    dprintf(reportFd >= 0 ? reportFd : 2, "BROKEN: %s\n", what);
    abort();
}

}  // namespace fuzz
