#pragma once
// Watching replays in the game's own loop: the title's demo, a ranking row's
// game, a file from the command line, and the headless check of replay files.

#include "input/input.h"
#include "replay/replay.h"

// The sign over a replay being watched: "DEMO" or "REPLAY".
extern const char* watchSign;

// The game loop, after drawing a frame: the sign, while a replay plays.
void DrawReplaySign();

// Plays replay through StartGame and RunGame under sign until its end or
// stopKey (a ReplayStopKey); nothing of it is recorded. 1 when it played to
// its recorded end; 0 when it was stopped or went wrong ("ERROR:" line).
int WatchReplay(const Replay& replay, const char* sign, int stopKey);

// Where the replay that ships with the game lives.
extern const char* const DemoReplayPath;
// Frames of a title screen left alone before the demo: 30 s.
int AttractFrames();
// The title, once per frame with its input: 1 when the demo is due.
// idleFrames counts the frames without any input.
int AttractDue(const CInput& input, int* idleFrames);
// The title's demo: the best score's game if it has a replay, else the one
// that ships with the game. Any button or key ends it.
void RunAttractDemo();

// The ranking screen: plays a row's replay (a RankingTableId and a row);
// 0 when the row has none that reads.
int WatchRankingRow(int table, int row);

// The rows with a replay, and the row chosen to be watched (up and down).
struct RankingReplayChoice {
    int has[2][10];  // by RankingTableId and row
    int row;
    int repeatDelay;
};

// With no input: looks which rows have a replay (on entry and after a
// watch). With input: moves the choice on the page shown, and X plays the
// chosen row's replay: 1 when one was played.
int ChooseRankingReplay(RankingReplayChoice& choice, const CInput* input, int pageFlag);
// A mark beside each row that has a replay, and the pointer at the chosen
// row, on both pages (the score page's text at textX).
void DrawRankingReplayMarks(const RankingReplayChoice& choice, int textX, int firstY, int spacing);

// No window, no surfaces, no sound, no waiting: an input state without a
// joystick, a pacer whose waits are over at once, and no devices
// or events but what a replay or a scripted player puts at the seams.
void BeginHeadless();
void EndHeadless();

// --verify: plays each file headless as fast as it can, one line each,
// every file however the ones before it went; 0 when every file played to
// its end, else 1.
int VerifyReplayFiles(int count, char** paths);
// Plays the replay at path once, headless, and writes the same game as a
// format-2 replay to out: 0; else 1 after a line saying why (a format-1
// file that does not play as recorded is refused, naming its format).
int ConvertReplayFile(const char* path, const char* out);
// --replay: plays the file in the window. 0, or 1 when it could not be read.
int PlayReplayFile(const char* path);
