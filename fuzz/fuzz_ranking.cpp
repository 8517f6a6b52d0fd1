// The ranking reader: any file reads without harm, every name it gives is
// at most three characters, and the spare row is never touched. (Saving is
// left out: each save flushes the whole machine's buffers to disk.)

#include "ranking/ranking.h"

#include "fuzz_common.h"

#include <cstring>

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    const std::string path = fuzz::WriteScratch("delvo.scr", data, size);
    fuzz::ScratchPath("delvo.scr.new");
    RankingTable table = defaultRanking;
    memcpy(table.names[RankingSpareRow], "SPA", RankingNameSize);
    table.scores[RankingSpareRow] = 0x55555555;
    LoadRanking(table, path.c_str());
    for (int row = 0; row < RankingRows; ++row)
        if (memchr(table.names[row], '\0', RankingNameSize) == nullptr)
            fuzz::Broken("a name without its end");
    if (memcmp(table.names[RankingSpareRow], "SPA", RankingNameSize) != 0 ||
        table.scores[RankingSpareRow] != 0x55555555)
        fuzz::Broken("the spare row was read into");
    return 0;
}
