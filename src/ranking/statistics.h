#pragma once
// The player's statistics: what every game played adds up to, the bests the
// result screen compares a game with, and the flag that the how-to-play
// pages have been seen. Kept in one small text file beside the rankings,
// read at start-up and written by the same safe write after every game.

#include <string>

// Games are counted apart by the way they were played: only a ranked game
// can reach the rankings.
enum PlayKind { PlayRanked = 0, PlayPractice = 1, PlayAssisted = 2 };
constexpr int PlayKindCount = 3;
constexpr int StatisticsStages = 10;
// The first line of the file, with the version number after it.
extern const char* const StatisticsHeader;
constexpr int StatisticsVersion = 1;

// One kind of game's totals and bests. Times are hundredths of a second;
// a best stage time of 0 is a stage never passed.
struct PlayTotals {
    long long games;
    long long metres;  // dug, from where each game began
    long long blocks;  // digs that broke a block
    long long deepest;
    long long bestScore;
    long long bestGoalTime;  // fastest 1000 m, 0 for none
    long long playTime;
    long long stageTimes[StatisticsStages];  // fastest 100 m of each stage
};

struct Statistics {
    PlayTotals totals[PlayKindCount];
    int howToPlaySeen;  // 1 once the pages have opened before a first game
};

extern Statistics statistics;

// One finished game, as the game screen sums it up when the game ends.
struct GameSummary {
    int kind;  // a PlayKind
    int startStage;
    int depth;  // metres below the top of the first stage
    int score;
    int stage;     // the stage the game ended in, 0..9 (10 at the goal)
    int goal;      // 1 when the game reached 1000 m
    int time;      // hundredths of a second the game was timed
    int goalTime;  // hundredths to the goal; 0 when it was not reached
    int blocks;
    int stageTimes[StatisticsStages];  // hundredths each stage passed took, 0 for the others
};

// How a game compares with the bests of its kind before it.
struct ResultComparison {
    int firstGame;  // no game of this kind before: nothing to compare with
    long long bestDepth, bestScore, bestGoalTime, bestStage;  // before this game
    int newDepth, newScore, newGoalTime, newStage;            // 1 where this game did better
    long long deeperBy;                                       // metres past the old deepest, when newDepth
    int newStageTimes;                                        // stages passed faster than ever
};

// Every count 0 and the pages not seen.
void ResetStatistics(Statistics& s);

// Compares a game with the bests in s (taken before the game is added).
ResultComparison CompareResult(const Statistics& s, const GameSummary& game);

// Adds a game to the totals of its kind; every count stops at its largest.
void AddGameToStatistics(Statistics& s, const GameSummary& game);

// The deepest stage the player has reached in any kind of game: a
// checkpoint passed opens its stage for practice (0..9).
int ReachedStage(const Statistics& s);

// The file's text, and back: 0, or -1 for text that is not a statistics
// file of this version (s is then left as it was).
std::string FormatStatistics(const Statistics& s);
int ParseStatistics(const std::string& text, Statistics& s);

// Reads path into s. A missing file gives the starting statistics; one that
// is there but damaged or unreadable gives them too, with a line on
// standard error, and is never written over in this run: 0, 1 missing, -1
// refused.
int LoadStatistics(Statistics& s, const char* path);

// Writes s to path by the safe write of the rankings: 0, or -1 (a line
// saying what failed) when it cannot; -1 without a word for a file
// LoadStatistics refused.
int SaveStatistics(const Statistics& s, const char* path);

// Called between writing the new file and putting it in place (a test's cut).
extern int (*statisticsBeforeReplace)(const char* newPath);
