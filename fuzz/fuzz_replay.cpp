// The replay reader: any bytes read without harm, and what it takes as a
// replay is exactly what the writer makes of it again, so that no damaged
// file passes for a different game.

#include "replay/replay.h"

#include "fuzz_common.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    Replay replay;
    ReplayProblem problem;
    const char* bytes = reinterpret_cast<const char*>(data);
    if (ParseReplay(bytes, size, replay, &problem) != 0) {
        if (problem.kind == ReplayFine) fuzz::Broken("a refusal without its reason");
        return 0;
    }
    const std::string again = FormatReplay(replay);
    if (again.size() != size || again.compare(0, size, bytes, size) != 0)
        fuzz::Broken("a replay read that is not written back as it was");
    return 0;
}
