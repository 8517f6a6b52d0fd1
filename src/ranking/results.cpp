/*
 * Enters a finished game in both ranking tables and finds where it landed. PlaceResult writes the
 * result into row 10 of each table under the placeholder name, runs three sorts over the eleven
 * rows, then looks for the placeholder to learn the row. The rows found stay in nameEntry, where
 * KeepRankingReplays reads them to match replays to rows.
 */
#include "ranking/results.h"

#include <cstring>

NameEntryState nameEntry;

namespace {

enum Key { KeyTime, KeyDepth, KeyScore };

// Strict comparisons, so equal keys stay where they are; shorter times rank higher, and so do
// larger depths and scores.
bool Better(const RankingTable& table, Key key, int i, int a) {
    switch (key) {
    case KeyTime: return table.times[i] < table.times[a];
    case KeyDepth: return table.depths[i] > table.depths[a];
    case KeyScore: return table.scores[i] > table.scores[a];
    }
    return false;
}

// Not stable: among equal keys the order earlier sorts left decides, so the
// three sorts run in a fixed order.
void ExchangeSort(RankingTable& table, Key key) {
    // Ten passes are enough for eleven rows: what is left in row 10 is the one pushed out, and the
    // next result overwrites it.
    for (int a = 0; a < RankingRows; ++a)
        for (int i = a + 1; i < RankingTableRows; ++i)
            if (Better(table, key, i, a)) SwapRankingRows(table, a, i);
}

void WriteSpareRow(RankingTable& table, int score, int depth, int time) {
    strcpy(table.names[RankingSpareRow], ResultPlaceholder);
    table.times[RankingSpareRow] = time;
    table.depths[RankingSpareRow] = depth;
    table.scores[RankingSpareRow] = score;
}

// The row holding the result: 0..9, 10 for the spare row, 11 when lost.
int ResultRow(const RankingTable& table) {
    for (int row = 0; row < RankingTableRows; ++row)
        if (strcmp(table.names[row], ResultPlaceholder) == 0) return row;
    return RankingTableRows;
}

}  // namespace

void SwapRankingRows(RankingTable& table, int i, int j) {
    char name[RankingNameSize];
    memcpy(name, table.names[i], RankingNameSize);
    memcpy(table.names[i], table.names[j], RankingNameSize);
    memcpy(table.names[j], name, RankingNameSize);
    int t = table.times[i];
    table.times[i] = table.times[j];
    table.times[j] = t;
    t = table.depths[i];
    table.depths[i] = table.depths[j];
    table.depths[j] = t;
    t = table.scores[i];
    table.scores[i] = table.scores[j];
    table.scores[j] = t;
}

void SortByTime(RankingTable& table) {
    ExchangeSort(table, KeyTime);
}
void SortByDepth(RankingTable& table) {
    ExchangeSort(table, KeyDepth);
}
void SortByScore(RankingTable& table) {
    ExchangeSort(table, KeyScore);
}

int PlaceResult(int score, int depth, int time) {
    NameEntryState& e = nameEntry;
    e.charCursor = 0;
    e.stepDelay = 0;
    e.addLatch = 0;
    e.deleteLatch = 0;
    e.cursorStep = 0;
    e.entryLength = 0;
    e.entryTime = time;
    e.entryDepth = depth;
    e.entryScore = score;

    // The last sort decides the rank, so score comes last here and time below. With the default
    // table a score of 55 settles in row 5, between 60 and 50.
    WriteSpareRow(scoreRanking, score, depth, time);
    SortByTime(scoreRanking);
    SortByDepth(scoreRanking);
    SortByScore(scoreRanking);
    e.scoreRow = ResultRow(scoreRanking);

    WriteSpareRow(timeRanking, score, depth, time);
    SortByDepth(timeRanking);
    SortByScore(timeRanking);
    SortByTime(timeRanking);
    e.timeRow = ResultRow(timeRanking);

    // A returned 10 still means the result was placed, in the score table, so callers must not
    // take it for a failure.
    if (e.scoreRow == RankingSpareRow && e.timeRow == RankingSpareRow) return -1;
    strcpy(e.entryName, ResultPlaceholder);
    return e.timeRow;
}
