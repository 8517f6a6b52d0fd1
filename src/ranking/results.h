#pragma once
// Placing a finished game's result in both ranking tables, and the state the
// name entry shares with it.

#include "ranking/ranking.h"

struct NameEntryState {
    char entryName[RankingNameSize];  // the initials being entered, "___" at first
    int entryLength;                  // characters entered, 0..3
    int charCursor;                   // index into the character strip, 0..63
    int cursorStep;                   // pending cursor move: -1, 0 or +1
    int stepDelay;                    // frames before the pending move is made
    int addLatch;
    int deleteLatch;
    int scoreRow;  // row of scoreRanking holding the result; 10 for the spare row
    int timeRow;   // row of timeRanking holding the result
    int entryScore;
    int entryDepth;
    int entryTime;
    // Desktop keyboards (the handheld leaves these at 0):
    int firstRead;      // the next input read is the entry's first: what is held then waits to be let go
    int heldAtOpen;     // bits by InputIndex: held as the entry opened, ignored until let go
    int heldDirection;  // the arrow held at the last read: -1 left, +1 right, 0 none
    int heldFrames;     // frames that arrow has been held
};

extern NameEntryState nameEntry;

// Writes the result into both tables' spare rows and sorts them: -1 when it
// reached neither table's first ten rows, else timeRow.
int PlaceResult(int score, int depth, int time);

// Exchange sorts over all eleven rows; equal keys are never swapped.
void SortByTime(RankingTable& table);
void SortByDepth(RankingTable& table);
void SortByScore(RankingTable& table);
void SwapRankingRows(RankingTable& table, int i, int j);
