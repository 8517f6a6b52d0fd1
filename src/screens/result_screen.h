#pragma once
// The result of every game, ranked or not, before its name entry: depth,
// score, time and stage against the bests of its kind, "NEW BEST" where one
// fell. Any confirm leaves it.

#include "ranking/statistics.h"

// Room for one of its lines and its NUL.
constexpr int ResultLineSize = 48;
constexpr int ResultLineCount = 9;

// The screen's text, a line at a time ("" for a blank line): what the
// result screen draws, made once as it opens.
struct ResultLines {
    char line[ResultLineCount][ResultLineSize];
};
void FormatResultScreen(const GameSummary& game, const ResultComparison& best, ResultLines& lines);

// The line below the result once a confirm leaves it: "SPACE: CONTINUE",
// the dig control (B) named on the device last used, as bound.
void FormatResultContinue(char* text, int size);

// Runs the screen until a confirm (B or X) once the first half second has
// gone, or a close request: 0 then, else 1.
int RunResultScreen(const GameSummary& game, const ResultComparison& best);
