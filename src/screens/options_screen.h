#pragma once
// The options: volume with its bar, frame rate shown, the title's demo, the
// assist, the window's size and full screen (desktop), the controls, the statistics, and
// back. A change applies at once; leaving writes the keys changed into the
// settings file, and only those lines.

enum OptionRow {
    OptionVolume,
    OptionShowFps,
    OptionAttract,
    OptionAssist,
    OptionWindowScale,
    OptionFullScreen,
    OptionControls,
    OptionStatistics,
    OptionBack,
    OptionRowCount
};

// The rows this build shows (the handheld has no window).
int OptionShown(int row);

// Left (-1) or right (+1) on a row: the setting it holds changed at once.
void ChangeOption(int row, int step);

// The row's text, value included.
void FormatOption(int row, char* text, int size);

// The settings lines that differ from what they were as the screen opened,
// written into the settings file: 0, or -1 when it could not be.
struct Settings;
int SaveChangedOptions(const Settings& atOpen, const char* path);

// Runs the screen from the title: 0 when a close request ended it, else 1.
int RunOptionsScreen();
