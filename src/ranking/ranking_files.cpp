#include "ranking/ranking_files.h"

#include "platform/storage.h"
#include "ranking/ranking.h"
#include "ranking/ranking_replays.h"
#include "ranking/results.h"
#include "ranking/statistics.h"

namespace {

const char* const ScoreRankingPath = "./data/delvo.scr";
const char* const TimeRankingPath = "./data/delvotime.scr";
const char* const StatisticsPath = "./data/delvo.sta";

}  // namespace

void LoadRankingFiles() {
    LoadRanking(scoreRanking, ScoreRankingPath);
    LoadRanking(timeRanking, TimeRankingPath);
    RemoveCutRankingReplaySaves();
}

void SaveRankingFiles() {
    // Each table before its rows' replays, which follow it only once it is on the disk.
    SaveRankingReplays(RankingByScore, SaveRanking(scoreRanking, ScoreRankingPath) == 0);
    KeepFile(ScoreRankingPath);
    SaveRankingReplays(RankingByTime, SaveRanking(timeRanking, TimeRankingPath) == 0);
    KeepFile(TimeRankingPath);
    // The rows' replays go with them, those that are gone included.
    for (int table : {RankingByScore, RankingByTime}) {
        for (int row = 0; row < RankingRows; ++row) {
            char path[64];
            RankingReplayPath(table, row, path, sizeof path);
            KeepFile(path);
        }
    }
}

void LoadStatisticsFile() {
    LoadStatistics(statistics, StatisticsPath);
}

void SaveStatisticsFile() {
    if (SaveStatistics(statistics, StatisticsPath) == 0) KeepFile(StatisticsPath);
}
