#include "ranking/ranking_replays.h"

#include <cstdio>
#include <cstring>
#include <string>

#include "platform/file_places.h"
#include "platform/read_file.h"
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
    FILE* file = OpenFileForReading(path, ReplayMaxBytes);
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

// What each row's replay is until the table is next saved: the file of a
// row as the disk has it, the game just played (kept in memory), or none.
// The files move only once the table itself is on the disk, so that no file
// ever stands beside a table that does not hold its row.
enum { None = -1, New = -2 };
struct RowReplay {
    int from;     // a row's file, None or New
    Replay game;  // New: the game
};
RowReplay pending[2][RankingRows];
bool pendingSet = false;

void SetPendingAsOnDisk() {
    for (int table = 0; table < 2; ++table) {
        for (int row = 0; row < RankingRows; ++row) {
            pending[table][row].from = row;
            pending[table][row].game = Replay{};
        }
    }
    pendingSet = true;
}

RowReplay& Pending(int table, int row) {
    if (!pendingSet) SetPendingAsOnDisk();
    return pending[table == RankingByTime ? 1 : 0][row];
}

// One table: which row each row's replay comes from.
void Shift(int table, const RankingTable& before, int newRow) {
    const RankingTable& after = Table(table);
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
    RowReplay moved[RankingRows];
    for (int j = 0; j < RankingRows; ++j) {
        if (source[j] == New) {
            moved[j].from = New;
            moved[j].game = lastReplay;
        } else if (source[j] >= 0) {
            moved[j] = Pending(table, source[j]);
        } else {
            moved[j].from = None;
        }
    }
    for (int j = 0; j < RankingRows; ++j) Pending(table, j) = moved[j];
}

}  // namespace

void RankingReplayPath(int table, int row, char* path, size_t size) {
    snprintf(path, size, "%s-%d.replay", ReplayBaseNames[table == RankingByTime ? 1 : 0], row);
}

void KeepRankingReplays(const RankingTable& scoreBefore, const RankingTable& timeBefore) {
    Shift(RankingByScore, scoreBefore, nameEntry.scoreRow);
    Shift(RankingByTime, timeBefore, nameEntry.timeRow);
}

void ForgetPendingRankingReplays() {
    SetPendingAsOnDisk();
}

void RemoveCutRankingReplaySaves() {
    // A save cut short leaves its new file beside the old one, which is whole.
    for (int table : {RankingByScore, RankingByTime}) {
        for (int row = 0; row < RankingRows; ++row) {
            char path[64];
            RankingReplayPath(table, row, path, sizeof path);
            RemoveFile((std::string(path) + ".new").c_str());
        }
    }
}

void SaveRankingReplays(int table, int tableSaved) {
    if (!tableSaved) {
        // The disk still has the table as it was, and the files that go with it.
        for (int row = 0; row < RankingRows; ++row) Pending(table, row) = RowReplay{row, Replay{}};
        return;
    }
    // Everything that moves is read before anything is written.
    std::string texts[RankingRows];
    bool have[RankingRows] = {};
    for (int j = 0; j < RankingRows; ++j) {
        const int from = Pending(table, j).from;
        if (from < 0 || from == j) continue;
        char path[64];
        RankingReplayPath(table, from, path, sizeof path);
        have[j] = ReadWhole(path, texts[j]);
    }
    for (int j = 0; j < RankingRows; ++j) {
        RowReplay& row = Pending(table, j);
        if (row.from == j) continue;
        char path[64];
        RankingReplayPath(table, j, path, sizeof path);
        Replay replay;
        ReplayProblem problem;
        if (row.from == New) {
            SaveReplay(row.game, path);
        } else if (row.from >= 0 && have[j] &&
                   ParseReplay(texts[j].data(), texts[j].size(), replay, &problem) == 0) {
            // Moved as it reads; a damaged file is not carried along.
            SaveReplay(replay, path);
        } else {
            RemoveFile(path);
        }
        row = RowReplay{j, Replay{}};
    }
}

int RankingRowHasReplay(int table, int row) {
    if (row < 0 || row >= RankingRows) return 0;
    const RankingTable& t = Table(table);
    const RowReplay& kept = Pending(table, row);
    if (kept.from == New)
        return kept.game.score == t.scores[row] && kept.game.depth == t.depths[row] &&
               kept.game.time == t.times[row];
    if (kept.from < 0) return 0;
    char path[64];
    RankingReplayPath(table, kept.from, path, sizeof path);
    FILE* file = OpenFileForReading(path, ReplayMaxBytes);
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
    return score == t.scores[row] && depth == t.depths[row] && time == t.times[row];
}

int LoadRankingReplay(int table, int row, Replay& replay) {
    if (row < 0 || row >= RankingRows || !RankingRowHasReplay(table, row)) return -1;
    const RowReplay& kept = Pending(table, row);
    if (kept.from == New) {
        replay = kept.game;
        return 0;
    }
    char path[64];
    RankingReplayPath(table, kept.from, path, sizeof path);
    if (LoadReplay(path, replay) != 0) return -1;
    const RankingTable& t = Table(table);
    if (replay.score != t.scores[row] || replay.depth != t.depths[row] || replay.time != t.times[row])
        return -1;
    return 0;
}
