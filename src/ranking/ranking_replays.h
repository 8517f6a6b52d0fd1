#pragma once
// The replay of each ranking row, in a file beside the ranking files
// ("./data/delvo-0.replay" .. "./data/delvotime-9.replay"). The files move
// with their rows as a new result pushes rows down and out.

#include <cstddef>

#include "ranking/ranking.h"
#include "replay/replay.h"

enum RankingTableId { RankingByScore, RankingByTime };

// The replay file of a row.
void RankingReplayPath(int table, int row, char* path, size_t size);

// After a result was placed and named: the rows' replay files follow their
// rows, the new row gets the game just played (lastReplay). before: the
// tables as they were when the game ended.
void KeepRankingReplays(const RankingTable& scoreBefore, const RankingTable& timeBefore);

// Whether a row's replay file is there and says it holds the row's result
// (it is read whole only when it is watched).
int RankingRowHasReplay(int table, int row);

// Reads a row's replay: 0, or -1 when there is none, it does not read, or it
// is not the game the row holds (left over from an earlier table).
int LoadRankingReplay(int table, int row, Replay& replay);
