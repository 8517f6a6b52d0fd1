#pragma once
// What a desktop player expects beyond the handheld's own manners: the
// keyboard's habits, a little more on screen, and settings that stay. The
// handheld build keeps none of them, so that it plays exactly as it always has.

struct PlatformComforts {
    int lineBufferedOutput;  // standard output goes out a line at a time
    // A held arrow in the name entry moves once, then waits this long before
    // it repeats (0: no wait).
    int nameRepeatDelayMs;
    int keysHeldAtOpenWait;  // a key held as the name entry opens counts only once it has been let go
    int moreWaysBack;        // the rankings also leave on A (Backspace) and START (Escape)
    int markNewRankingRow;   // the row just entered stands out on the ranking screen
    int keepChangedVolume;   // a volume changed in play is written back into the settings file at exit
    int volumeShowFrames;    // frames the volume figure stays after a change
    int platedFigures;  // the stage line and the volume figure stand on a dark plate, clear of the top edge
    // A copy installed for the system takes its files from the install and
    // each player's own folders; the handheld keeps its run folder always.
    int installable;
    int windowed;  // a window whose size and full screen the options set
};

extern const PlatformComforts platformComforts;
