#pragma once
// The two ranking tables' files, "./data/delvo.scr" and
// "./data/delvotime.scr", each written by the safe write of SaveRanking.

// Reads both tables; a missing or unreadable file leaves its table as it was.
void LoadRankingFiles();

// Writes both tables and tells the storage about them and the rows'
// replays: when a placed result's initials are confirmed (a handheld is
// switched off rather than left) and when the player leaves.
void SaveRankingFiles();
