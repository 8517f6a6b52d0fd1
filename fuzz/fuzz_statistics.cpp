// The statistics reader: any file reads without harm; one it takes is
// written back as text it takes again to the same figures, and one it
// refuses leaves the starting statistics.

#include "ranking/statistics.h"

#include "fuzz_common.h"

#include <cstring>

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    const std::string text(reinterpret_cast<const char*>(data), size);
    Statistics s;
    ResetStatistics(s);
    s.howToPlaySeen = 1;
    const Statistics before = s;
    if (ParseStatistics(text, s) != 0) {
        if (memcmp(&s, &before, sizeof s) != 0) fuzz::Broken("a refused file changed the figures");
    } else {
        Statistics again;
        ResetStatistics(again);
        if (ParseStatistics(FormatStatistics(s), again) != 0)
            fuzz::Broken("what was read does not read back");
        if (memcmp(&s, &again, sizeof s) != 0) fuzz::Broken("read back to other figures");
    }
    // And from a file, as the game reads it (saving is left out: each save syncs the disk).
    const std::string path = fuzz::WriteScratch("delvo.sta", data, size);
    fuzz::ScratchPath("delvo.sta.new");
    LoadStatistics(s, path.c_str());
    return 0;
}
