#include "ranking/ranking.h"

#include "platform/file_places.h"
#include "platform/read_file.h"
#include "platform/storage.h"

#include <cctype>
#include <cerrno>
#include <climits>
#include <cstdio>
#include <cstring>
#include <string>
#include <vector>

#include <unistd.h>

RankingTable scoreRanking;
RankingTable timeRanking;
int (*rankingBeforeReplace)(const char* newPath) = nullptr;
const char* const ResultPlaceholder = "___";

const RankingTable defaultRanking = {
    {"VOX", "P.J", "OMA", "RLT", "EBU", "J.Q", "YY ", "GAX", "HUN", "WEL", "BIZ"},
    {100000, 100000, 100000, 100000, 100000, 100000, 100000, 100000, 100000, 100000, 100000},
    {100, 90, 80, 70, 60, 50, 40, 30, 20, 10, 0},
    {100, 90, 80, 70, 60, 50, 40, 30, 20, 10, 0},
};

namespace {

// Names are read back as blank-delimited words, so a blank in a name is
// stored as a character the name strip cannot make.
constexpr char StoredBlank = '-';
// What a placeholder left in a table is stored as.
const char* const PlaceholderStored = "N.R";

void StoreName(const char* name, char* stored) {
    snprintf(stored, RankingNameSize, "%s", strcmp(name, ResultPlaceholder) == 0 ? PlaceholderStored : name);
    for (char* c = stored; *c; ++c)
        if (*c == ' ') *c = StoredBlank;
    // An empty name (a row a short file left unread) would be written as
    // blanks only, and the reader would take the next number for it.
    if (stored[0] == '\0') snprintf(stored, RankingNameSize, "%c", StoredBlank);
}

void ReadBackName(char* name) {
    for (char* c = name; *c; ++c)
        if (*c == StoredBlank) *c = ' ';
    if (strcmp(name, ResultPlaceholder) == 0) strcpy(name, PlaceholderStored);
}

void SkipSpace(FILE* file) {
    int c;
    while ((c = getc(file)) != EOF && isspace(c)) {
    }
    if (c != EOF) ungetc(c, file);
}

// As "%3s": a word of at most three characters. 0 at the end of the file.
int ReadName(FILE* file, char* name) {
    SkipSpace(file);
    int length = 0, c;
    while (length < RankingNameSize - 1 && (c = getc(file)) != EOF) {
        if (isspace(c)) {
            ungetc(c, file);
            break;
        }
        name[length++] = static_cast<char>(c);
    }
    name[length] = '\0';
    return length > 0;
}

// As "%10d": at most ten characters of sign and digits. A value beyond an
// int (a damaged or hand-edited file) is clamped. 0 when no number stands there.
int ReadNumber(FILE* file, int* value) {
    SkipSpace(file);
    char text[11];
    int length = 0, c;
    while (length < 10 && (c = getc(file)) != EOF) {
        bool sign = length == 0 && (c == '-' || c == '+');
        if (!sign && !isdigit(c)) {
            ungetc(c, file);
            break;
        }
        text[length++] = static_cast<char>(c);
    }
    text[length] = '\0';
    if (length == 0 || !isdigit(static_cast<unsigned char>(text[length - 1]))) return 0;
    long long v = strtoll(text, nullptr, 10);
    *value = v > INT_MAX ? INT_MAX : v < INT_MIN ? INT_MIN : static_cast<int>(v);
    return 1;
}

// Files that exist but could not be read in this run. The player's rows may
// still be in them, so the defaults played with instead never go over them.
std::vector<std::string> keptFiles;

bool Kept(const char* path) {
    for (const std::string& kept : keptFiles)
        if (kept == path) return true;
    return false;
}

void KeepUnread(RankingTable& table, const char* path) {
    fprintf(stderr, "ERROR:cant read %s at LoadRanking(), leaving it alone\n", path);
    table = defaultRanking;
    if (!Kept(path)) keptFiles.push_back(path);
}

}  // namespace

void LoadRanking(RankingTable& table, const char* path) {
    // A save cut short leaves its new file beside the old one, which is whole.
    RemoveFile((std::string(path) + ".new").c_str());
    FILE* file = OpenFileForReading(path, TextFileMaxBytes);
    if (!file) {
        // Only a file that is not there at all is new; any other failure
        // (permissions, an I/O error) may hide the player's rows.
        if (errno != ENOENT) {
            KeepUnread(table, path);
            return;
        }
        printf("create new save file\n");
        table = defaultRanking;
        SaveRanking(table, path);
        return;
    }
    // Fields are taken as they come; the first that does not match ends the read.
    for (int row = 0; row < RankingRows; ++row) {
        char name[RankingNameSize];
        if (!ReadName(file, name)) break;
        ReadBackName(name);
        strcpy(table.names[row], name);
        if (!ReadNumber(file, &table.times[row])) break;
        if (!ReadNumber(file, &table.depths[row])) break;
        if (!ReadNumber(file, &table.scores[row])) break;
    }
    const bool failed = ferror(file) != 0;
    fclose(file);
    if (failed) KeepUnread(table, path);
}

int SaveRanking(const RankingTable& table, const char* path) {
    if (Kept(path)) return -1;
    std::string text;
    for (int row = 0; row < RankingRows; ++row) {
        char name[RankingNameSize];
        StoreName(table.names[row], name);
        char lines[64];
        snprintf(lines, sizeof lines, "%3s\n%10d\n%10d\n%10d\n", name, table.times[row], table.depths[row],
                 table.scores[row]);
        text += lines;
    }
    if (ReplaceFileSafely(path, text, rankingBeforeReplace) != 0) {
        ReportSafeWriteFailure(path);
        return -1;
    }
    return 0;
}
