#pragma once
// The two ranking tables, by score and by time to the goal, and the text
// files they live in between runs. A game that ended before the goal has
// the time NoGoalTime (field/game_state.h).

#include "field/game_state.h"

constexpr int RankingRows = 10;      // shown and saved
constexpr int RankingSpareRow = 10;  // where a new result goes before the table is sorted
constexpr int RankingTableRows = 11;
constexpr int RankingNameSize = 4;  // up to three characters and a NUL

struct RankingTable {
    char names[RankingTableRows][RankingNameSize];
    int times[RankingTableRows];   // hundredths of a second to the goal
    int depths[RankingTableRows];  // metres
    int scores[RankingTableRows];  // shown with a 0 appended
};

extern RankingTable scoreRanking;  // "./data/delvo.scr", ordered by score
extern RankingTable timeRanking;   // "./data/delvotime.scr", ordered by time

extern const RankingTable defaultRanking;

// The name a result row carries until its initials are entered; no stored
// name ever reads back as it.
extern const char* const ResultPlaceholder;

// Reads rows 0..9 from path; a file that is missing gives the default table,
// written there at once ("create new save file"). Rows a damaged file does
// not hold keep their values. A file that is there but cannot be read gives
// the defaults in memory, a line on standard error, and is never saved over
// in this run. A "<path>.new" left by a save cut short is removed.
void LoadRanking(RankingTable& table, const char* path);

// Writes rows 0..9 to path without ever leaving a torn file: a new file
// beside it is written and flushed, then takes the old one's place. 0, or -1
// (a line saying what failed, ReportSafeWriteFailure) when it cannot be
// written; -1 without a word for a file LoadRanking could not read.
int SaveRanking(const RankingTable& table, const char* path);

// Called between writing the new file and putting it in place; a test that
// returns -1 here stops the save as a power cut would.
extern int (*rankingBeforeReplace)(const char* newPath);
