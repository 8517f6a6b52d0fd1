// The replay reader: any bytes read without harm, and what it takes as a
// replay of today's format is exactly what the writer makes of it again, so
// that no damaged file passes for a different game (an old format's file is
// only read: the writer writes today's). A mutation almost never keeps the check
// sum sound, and the reader stops there; so each input is read as it is and
// once more signed again (its last "sum" line replaced by the sum of what
// stands before it), which takes the mutations on into the body.

#include "replay/replay.h"

#include <cstdio>
#include <string>

#include "fuzz_common.h"

namespace {

void Read(const char* bytes, size_t size) {
    Replay replay;
    ReplayProblem problem;
    if (ParseReplay(bytes, size, replay, &problem) != 0) {
        if (problem.kind == ReplayFine) fuzz::Broken("a refusal without its reason");
        return;
    }
    if (replay.format != ReplayFormatVersion) return;
    const std::string again = FormatReplay(replay);
    if (again.size() != size || again.compare(0, size, bytes, size) != 0)
        fuzz::Broken("a replay read that is not written back as it was");
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    const char* bytes = reinterpret_cast<const char*>(data);
    Read(bytes, size);
    if (size > ReplayMaxBytes) return 0;
    // Everything before the last line that starts with "sum ", signed again.
    std::string body(bytes, size);
    const size_t sum = body.rfind("\nsum ");
    if (sum != std::string::npos)
        body.resize(sum + 1);
    else if (body.compare(0, 4, "sum ") == 0)
        body.clear();
    char line[16];
    snprintf(line, sizeof line, "sum %08x\n", ReplayTextSum(body.data(), body.size()));
    const std::string resigned = body + line;
    Read(resigned.data(), resigned.size());
    return 0;
}
