// soundgen: makes the game's music modules and sound effects from the text
// sources beside it. Usage: soundgen <source folder> <data folder>
// Writes <data>/mod/{title,hiscore,game}.mod and mod.txt, <data>/wav/*.wav and wav.txt.

#include "effects.h"
#include "modfile.h"
#include "score.h"
#include "wavfile.h"

#include <sys/stat.h>
#include <cerrno>
#include <cstdio>
#include <string>

namespace {

// A folder that is already there counts as success. mkdir makes one level only, so the parent has
// to exist.
bool MakeFolder(const std::string& path) {
    return mkdir(path.c_str(), 0755) == 0 || errno == EEXIST;
}

// Buffered text may fail to reach the disk only at fclose, so its result counts too. It is called
// first in the condition, which closes the file even when fputs failed.
bool WriteText(const std::string& path, const std::string& text) {
    FILE* file = std::fopen(path.c_str(), "w");
    if (!file) return false;
    bool ok = std::fputs(text.c_str(), file) >= 0;
    return std::fclose(file) == 0 && ok;
}

}  // namespace

// Returns 2 for wrong usage and 1 at the first failure, leaving files already written in place.
int main(int argc, char** argv) {
    if (argc != 3) {
        std::fprintf(stderr, "usage: soundgen <source folder> <data folder>\n");
        return 2;
    }
    std::string source = argv[1], data = argv[2];
    std::string modDir = data + "/mod", wavDir = data + "/wav";
    // The data folder comes first, since the other two lie inside it.
    if (!MakeFolder(data) || !MakeFolder(modDir) || !MakeFolder(wavDir)) {
        std::fprintf(stderr, "soundgen: cannot make the folders under %s\n", data.c_str());
        return 1;
    }
    std::string error;
    std::string list = "# screen and module file\n";
    // Each key names the score read, the module written and the entry in mod.txt.
    for (const char* key : {"title", "hiscore", "game"}) {
        Song song;
        if (!LoadScore(source + "/" + key + ".score", song, error) ||
            !WriteMod(song, modDir + "/" + key + ".mod", error)) {
            std::fprintf(stderr, "soundgen: %s\n", error.c_str());
            return 1;
        }
        std::printf("soundgen: %s.mod, %zu patterns, %zu positions, %.1f s a pass\n", key,
                    song.patterns.size(), song.order.size(), SongSeconds(song));
        list += std::string(key) + " " + key + ".mod\n";
    }
    // Written after the loop, so a fresh list appears only once every module in it was written.
    if (!WriteText(modDir + "/mod.txt", list)) {
        std::fprintf(stderr, "soundgen: cannot write %s/mod.txt\n", modDir.c_str());
        return 1;
    }

    std::vector<Effect> effects;
    // All effects are synthesised before the first sample file is written, so an error in the
    // source leaves the old ones alone.
    if (!LoadEffects(source + "/effects.txt", effects, error)) {
        std::fprintf(stderr, "soundgen: %s\n", error.c_str());
        return 1;
    }
    list = "# effect id and sample file\n";
    for (const Effect& e : effects) {
        if (!WriteWav(e.samples, EffectRate, wavDir + "/" + e.file, error)) {
            std::fprintf(stderr, "soundgen: %s\n", error.c_str());
            return 1;
        }
        list += std::to_string(e.id) + " " + e.file + "\n";
    }
    if (!WriteText(wavDir + "/wav.txt", list)) {
        std::fprintf(stderr, "soundgen: cannot write %s/wav.txt\n", wavDir.c_str());
        return 1;
    }
    std::printf("soundgen: %zu effects\n", effects.size());
    return 0;
}
