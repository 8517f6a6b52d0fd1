/*
 * Keeps running totals for each kind of play, measures a finished game against them, and stores
 * them as text. CompareResult has to see the totals before AddGameToStatistics adds the same game,
 * or no best could look beaten. Writer and parser share one table of lines, so names and fields
 * stay in step. LoadStatistics remembers a path it could not read, and SaveStatistics then leaves
 * that file alone for the rest of the run.
 */
#include "ranking/statistics.h"

#include "platform/read_file.h"
#include "platform/storage.h"

#include <cerrno>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <vector>

#include <unistd.h>

Statistics statistics;
const char* const StatisticsHeader = "DELVO STATISTICS";
int (*statisticsBeforeReplace)(const char* newPath) = nullptr;

namespace {

// Counts stop here rather than wrap: a hand-edited file or a century of play.
constexpr long long CountMax = 999999999999999LL;
// Largest statistics file read: a great many times what one holds.
constexpr long long StatisticsMaxBytes = 1 << 16;

// Subtracting from the limit keeps the test itself from overflowing: for 999999999999990 plus 20,
// the count is compared with 999999999999979 and the result stops at CountMax. The limit has
// fifteen digits, the most ReadFigure takes, so a capped count can be read back.
long long Add(long long count, long long more) {
    if (more < 0) more = 0;
    return count > CountMax - more ? CountMax : count + more;
}

// Lower is better for times; 0 is none yet.
void KeepFaster(long long& best, long long time) {
    if (time > 0 && (best == 0 || time < best)) best = time;
}

// The file's lines after the header: a name and one figure per kind.
struct Line {
    const char* name;
    long long PlayTotals::*field;
};
// The position here is the line number used by Value and LineName, and the order in the file.
// Renaming an entry makes ParseStatistics reject files written with the old name.
const Line Lines[] = {
    {"GAMES", &PlayTotals::games},          {"METRES", &PlayTotals::metres},
    {"BLOCKS", &PlayTotals::blocks},        {"DEEPEST", &PlayTotals::deepest},
    {"BEST_SCORE", &PlayTotals::bestScore}, {"BEST_GOAL_TIME", &PlayTotals::bestGoalTime},
    {"PLAY_TIME", &PlayTotals::playTime},
};
constexpr int LineCount = sizeof Lines / sizeof Lines[0];

long long& Value(PlayTotals& t, int line) {
    return line < LineCount ? t.*(Lines[line].field) : t.stageTimes[line - LineCount];
}

void LineName(int line, char* name, int size) {
    if (line < LineCount)
        snprintf(name, size, "%s", Lines[line].name);
    else
        snprintf(name, size, "STAGE_%d_TIME", line - LineCount + 1);
}

// A figure as the writer writes it: digits only, at most fifteen of them.
bool ReadFigure(const char*& at, long long* value) {
    while (*at == ' ') ++at;
    const char* start = at;
    long long v = 0;
    while (*at >= '0' && *at <= '9' && at - start < 15) v = v * 10 + (*at++ - '0');
    // A sixteenth digit fails the line instead of being cut off. On success, at stands just behind
    // the figure, so the caller can check what follows.
    if (at == start || (*at >= '0' && *at <= '9')) return false;
    *value = v;
    return true;
}

// Files that are there but could not be read in this run: the player's
// statistics may still be in them, so the ones played with never go over them.
std::vector<std::string> refusedFiles;

bool Refused(const char* path) {
    for (const std::string& refused : refusedFiles)
        if (refused == path) return true;
    return false;
}

int Refuse(Statistics& s, const char* path) {
    fprintf(stderr, "ERROR:cant read %s at LoadStatistics(), leaving it alone\n", path);
    ResetStatistics(s);
    if (!Refused(path)) refusedFiles.push_back(path);
    return -1;
}

}  // namespace

void ResetStatistics(Statistics& s) {
    // Works only while Statistics is plain data; a member such as std::string would be corrupted
    // by the zeroing.
    memset(&s, 0, sizeof s);
}

ResultComparison CompareResult(const Statistics& s, const GameSummary& game) {
    const PlayTotals& t = s.totals[game.kind];
    ResultComparison c{};
    c.firstGame = t.games == 0;
    c.bestDepth = t.deepest;
    c.bestScore = t.bestScore;
    c.bestGoalTime = t.bestGoalTime;
    // A stage is 100 metres deep, counted from 0: a deepest of 250 gives stage 2, held to the last
    // stage there is.
    c.bestStage = t.deepest / 100 < StatisticsStages ? t.deepest / 100 : StatisticsStages - 1;
    // A first game sets every best, but beats none worth a "NEW BEST".
    if (c.firstGame) return c;
    c.newDepth = game.depth > t.deepest;
    c.deeperBy = c.newDepth ? game.depth - t.deepest : 0;
    c.newScore = game.score > t.bestScore;
    c.newGoalTime = game.goalTime > 0 && (t.bestGoalTime == 0 || game.goalTime < t.bestGoalTime);
    // Capped like bestStage, so going beyond the last stage again does not count as new.
    const int stage = game.stage < StatisticsStages ? game.stage : StatisticsStages - 1;
    c.newStage = stage > c.bestStage;
    for (int i = 0; i < StatisticsStages; ++i)
        if (game.stageTimes[i] > 0 && (t.stageTimes[i] == 0 || game.stageTimes[i] < t.stageTimes[i]))
            ++c.newStageTimes;
    return c;
}

void AddGameToStatistics(Statistics& s, const GameSummary& game) {
    if (game.kind < 0 || game.kind >= PlayKindCount) return;
    PlayTotals& t = s.totals[game.kind];
    t.games = Add(t.games, 1);
    // Only the metres dug in this game count: depth 350 from startStage 2 adds 150. Add turns a
    // negative difference into 0.
    const int dug = game.depth - game.startStage * 100;
    t.metres = Add(t.metres, dug);
    t.blocks = Add(t.blocks, game.blocks);
    if (game.depth > t.deepest) t.deepest = game.depth;
    if (game.score > t.bestScore) t.bestScore = game.score;
    KeepFaster(t.bestGoalTime, game.goalTime);
    t.playTime = Add(t.playTime, game.time);
    for (int i = 0; i < StatisticsStages; ++i) KeepFaster(t.stageTimes[i], game.stageTimes[i]);
}

int ReachedStage(const Statistics& s) {
    long long deepest = 0;
    for (const PlayTotals& t : s.totals)
        if (t.deepest > deepest) deepest = t.deepest;
    const long long stage = deepest / 100;
    return stage < StatisticsStages ? static_cast<int>(stage) : StatisticsStages - 1;
}

std::string FormatStatistics(const Statistics& s) {
    std::string text;
    char line[160];
    snprintf(line, sizeof line, "%s %d\nHOW_TO_PLAY_SEEN %d\n", StatisticsHeader, StatisticsVersion,
             s.howToPlaySeen ? 1 : 0);
    text += line;
    // Value needs an object it may write to, hence the copy.
    Statistics copy = s;
    for (int i = 0; i < LineCount + StatisticsStages; ++i) {
        char name[32];
        LineName(i, name, sizeof name);
        // The columns must follow the order of the totals array, since the parser fills it from
        // left to right.
        snprintf(line, sizeof line, "%s %lld %lld %lld\n", name, Value(copy.totals[PlayRanked], i),
                 Value(copy.totals[PlayPractice], i), Value(copy.totals[PlayAssisted], i));
        text += line;
    }
    return text;
}

int ParseStatistics(const std::string& text, Statistics& s) {
    // A NUL would look like the end of the line to ReadFigure and to the checks on *at, hiding
    // whatever came after it.
    if (text.find('\0') != std::string::npos) return -1;
    // Filled apart from s, so a rejected file leaves the caller's figures untouched here. Lines
    // the file lacks stay 0.
    Statistics read;
    ResetStatistics(read);
    bool seen[LineCount + StatisticsStages] = {};
    bool headerSeen = false, flagSeen = false;
    size_t start = 0;
    while (start < text.size()) {
        size_t end = text.find('\n', start);
        if (end == std::string::npos) end = text.size();
        std::string line = text.substr(start, end - start);
        start = end + 1;
        if (!line.empty() && line.back() == '\r') line.pop_back();
        if (line.empty()) continue;
        if (!headerSeen) {
            char expected[40];
            snprintf(expected, sizeof expected, "%s %d", StatisticsHeader, StatisticsVersion);
            if (line != expected) return -1;
            headerSeen = true;
            continue;
        }
        const size_t blank = line.find(' ');
        if (blank == std::string::npos) return -1;
        const std::string name = line.substr(0, blank);
        const char* at = line.c_str() + blank;
        if (name == "HOW_TO_PLAY_SEEN") {
            long long flag;
            if (flagSeen || !ReadFigure(at, &flag) || flag > 1 || *at) return -1;
            read.howToPlaySeen = static_cast<int>(flag);
            flagSeen = true;
            continue;
        }
        int found = -1;
        for (int i = 0; i < LineCount + StatisticsStages && found < 0; ++i) {
            char known[32];
            LineName(i, known, sizeof known);
            if (name == known) found = i;
        }
        if (found < 0 || seen[found]) return -1;
        seen[found] = true;
        for (PlayTotals& t : read.totals)
            if (!ReadFigure(at, &Value(t, found))) return -1;
        if (*at) return -1;
    }
    if (!headerSeen) return -1;
    s = read;
    return 0;
}

// Gives 0 for a file that was read, 1 for a missing one and -1 for a refused one; in the last two
// cases the totals are zeroed.
int LoadStatistics(Statistics& s, const char* path) {
    // A save cut short leaves its new file beside the old one, which is whole.
    unlink((std::string(path) + ".new").c_str());
    FILE* file = OpenFileForReading(path, StatisticsMaxBytes);
    // errno still belongs to the failed open here; a call put in between could change it.
    if (!file) {
        // Only a file that is not there at all is new; anything else may hide the player's figures.
        if (errno != ENOENT) return Refuse(s, path);
        ResetStatistics(s);
        return 1;
    }
    std::string text;
    char chunk[4096];
    size_t got;
    while ((got = fread(chunk, 1, sizeof chunk, file)) > 0) text.append(chunk, got);
    // fread gives 0 both at the end and on an error, and after fclose the stream can no longer be
    // asked which it was.
    const bool failed = ferror(file) != 0;
    fclose(file);
    if (failed || ParseStatistics(text, s) != 0) return Refuse(s, path);
    return 0;
}

int SaveStatistics(const Statistics& s, const char* path) {
    if (Refused(path)) return -1;
    if (ReplaceFileSafely(path, FormatStatistics(s), statisticsBeforeReplace) != 0) {
        ReportSafeWriteFailure(path);
        return -1;
    }
    return 0;
}
