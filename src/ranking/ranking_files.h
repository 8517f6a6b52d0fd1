#pragma once
// The two ranking tables' files, "./data/delvo.scr" and
// "./data/delvotime.scr", each written by the safe write of SaveRanking, and
// the statistics beside them, "./data/delvo.sta".

// Reads both tables; a missing or unreadable file leaves its table as it was.
void LoadRankingFiles();

// Writes both tables and tells the storage about them and the rows'
// replays: when a placed result's initials are confirmed (a handheld is
// switched off rather than left) and when the player leaves.
void SaveRankingFiles();

// Reads the statistics at start-up (a missing file: the starting ones).
void LoadStatisticsFile();

// Writes the statistics and tells the storage about them: after every game
// that counts, and when the how-to-play pages have first been seen.
void SaveStatisticsFile();
