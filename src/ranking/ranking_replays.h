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

// After a result was placed and named: the rows' replays follow their rows,
// the new row gets the game just played (lastReplay). before: the tables as
// they were when the game ended. Nothing is written yet: the files follow
// when the table has been saved (SaveRankingReplays).
void KeepRankingReplays(const RankingTable& scoreBefore, const RankingTable& timeBefore);

// The rows' replays are the files as they are, nothing kept for a save
// (as the program starts).
void ForgetPendingRankingReplays();

// At start-up: removes the new files a save cut short left beside the rows'
// replay files.
void RemoveCutRankingReplaySaves();

// Right after a table was saved (tableSaved 1) or failed to be (0): the
// rows' replay files are moved, written and removed to follow the rows now
// on the disk; when the table did not reach it, the replays of this run's
// changes are dropped and the files stay with the table the disk still has.
void SaveRankingReplays(int table, int tableSaved);

// Whether a row has a replay that holds the row's result: the game kept for
// it, or its file (read whole only when it is watched).
int RankingRowHasReplay(int table, int row);

// Reads a row's replay: 0, or -1 when there is none, it does not read, or it
// is not the game the row holds (left over from an earlier table).
int LoadRankingReplay(int table, int row, Replay& replay);
