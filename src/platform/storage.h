#pragma once
// Where the files the program writes are kept. The native builds write
// straight onto the disk or the SD card; a web page writes into memory that
// is gone when the page is closed, so it copies them into the browser's
// lasting storage, and the page puts them back before the program starts.

// 1 where the program can be ended at any moment without warning (a page
// that is closed), so the rankings are saved as soon as a game has ended,
// not only when the player leaves from the title screen; else 0.
int SavesEachResult();

// Called once a file has been written or removed: on the web the browser's
// storage follows (a copy made, replaced or removed). Nothing to do elsewhere.
void KeepFile(const char* path);

#include <string>

// Writes text as the whole of path so that a cut at any moment leaves either
// the old file or the new one whole: a new file beside it, flushed onto the
// medium, renamed over it, then the disk synced. beforeReplace (a test's) runs
// just before the rename and stops the write when it returns non-zero.
// 0, or -1 with the old file left as it was and no new file beside it (but
// for the one a test's cut leaves).
int ReplaceFileSafely(const char* path, const std::string& text,
                      int (*beforeReplace)(const char* newPath) = nullptr);

// Around the saves as the program ends: a hang-up, terminate or interrupt
// signal that arrives meanwhile waits until Release, so that every file is
// written (and then does what it would have done: a hang-up ends the program).
void HoldEndingSignals();
void ReleaseEndingSignals();

// The line on standard error for the last ReplaceFileSafely that failed, on
// path: what failed and why, as "cant open PATH: REASON" (the new file could
// not be made), "cant write PATH: REASON" (not written whole or not flushed:
// a full disk) or "cant replace PATH: REASON" (it could not take the old
// one's place).
void ReportSafeWriteFailure(const char* path);
