#include "ranking/ranking_replays.h"

#include <cstdio>
#include <cstring>
#include <string>

#include "ranking/results.h"

namespace {

const char* const ReplayBaseNames[2] = {"./data/delvo", "./data/delvotime"};

const RankingTable& Table(int table) {
    return table == RankingByTime ? timeRanking : scoreRanking;
}

bool SameRow(const RankingTable& a, int i, const RankingTable& b, int j) {
    return strcmp(a.names[i], b.names[j]) == 0 && a.times[i] == b.times[j] && a.depths[i] == b.depths[j] &&
           a.scores[i] == b.scores[j];
}

bool ReadWhole(const char* path, std::string& text) {
    FILE* file = fopen(path, "rb");
    if (!file) return false;
    char buffer[65536];
    size_t got;
    text.clear();
    while ((got = fread(buffer, 1, sizeof buffer, file)) > 0 && text.size() <= ReplayMaxBytes)
        text.append(buffer, got);
    const bool ok = ferror(file) == 0;
    fclose(file);
    return ok;
}

// One table: which row each row's replay comes from, then the files moved.
void Shift(int table, const RankingTable& before, int newRow) {
    const RankingTable& after = Table(table);
    enum { None = -1, New = -2 };
    int source[RankingRows];
    bool taken[RankingRows] = {};
    // A row that kept its place keeps its file; rows alike in every value
    // are the same to the table, so any of them will do for a moved one.
    for (int j = 0; j < RankingRows; ++j) {
        source[j] = None;
        if (j == newRow) {
            source[j] = lastReplayKept ? New : None;
        } else if (SameRow(before, j, after, j)) {
            source[j] = j;
            taken[j] = true;
        }
    }
    for (int j = 0; j < RankingRows; ++j) {
        if (j == newRow || source[j] == j) continue;
        for (int i = 0; i < RankingRows; ++i) {
            if (!taken[i] && SameRow(before, i, after, j)) {
                source[j] = i;
                taken[i] = true;
                break;
            }
        }
    }
    // Everything that moves is read before anything is written.
    std::string texts[RankingRows];
    bool have[RankingRows] = {};
    for (int j = 0; j < RankingRows; ++j) {
        if (source[j] < 0 || source[j] == j) continue;
        char path[64];
        RankingReplayPath(table, source[j], path, sizeof path);
        have[j] = ReadWhole(path, texts[j]);
    }
    for (int j = 0; j < RankingRows; ++j) {
        if (source[j] == j) continue;
        char path[64];
        RankingReplayPath(table, j, path, sizeof path);
        if (source[j] == New) {
            SaveReplay(lastReplay, path);
        } else if (source[j] >= 0 && have[j]) {
            Replay replay;
            ReplayProblem problem;
            // Moved as it reads; a damaged file is not carried along.
            if (ParseReplay(texts[j].data(), texts[j].size(), replay, &problem) == 0)
                SaveReplay(replay, path);
            else
                remove(path);
        } else {
            remove(path);
        }
    }
}

}  // namespace

void RankingReplayPath(int table, int row, char* path, size_t size) {
    snprintf(path, size, "%s-%d.replay", ReplayBaseNames[table == RankingByTime ? 1 : 0], row);
}

void KeepRankingReplays(const RankingTable& scoreBefore, const RankingTable& timeBefore) {
    Shift(RankingByScore, scoreBefore, nameEntry.scoreRow);
    Shift(RankingByTime, timeBefore, nameEntry.timeRow);
}

int RankingRowHasReplay(int table, int row) {
    if (row < 0 || row >= RankingRows) return 0;
    char path[64];
    RankingReplayPath(table, row, path, sizeof path);
    FILE* file = fopen(path, "rb");
    if (!file) return 0;
    // Only the result near its end is looked at, so that the screen opens at
    // once; the whole file is read when it is watched.
    char tail[256];
    size_t got = 0;
    if (fseek(file, -static_cast<long>(sizeof tail - 1), SEEK_END) != 0) rewind(file);
    got = fread(tail, 1, sizeof tail - 1, file);
    fclose(file);
    tail[got] = '\0';
    const char* result = strstr(tail, "\nresult ");
    char ending[8];
    int score, depth, time;
    if (!result || sscanf(result, "\nresult %7s %d %d %d", ending, &score, &depth, &time) != 4) return 0;
    const RankingTable& t = Table(table);
    return score == t.scores[row] && depth == t.depths[row] && time == t.times[row];
}

int LoadRankingReplay(int table, int row, Replay& replay) {
    if (row < 0 || row >= RankingRows || !RankingRowHasReplay(table, row)) return -1;
    char path[64];
    RankingReplayPath(table, row, path, sizeof path);
    if (LoadReplay(path, replay) != 0) return -1;
    const RankingTable& t = Table(table);
    if (replay.score != t.scores[row] || replay.depth != t.depths[row] || replay.time != t.times[row])
        return -1;
    return 0;
}
