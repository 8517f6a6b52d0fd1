#pragma once
// The hints that name a control, where the pictures name the keys of the
// device they were drawn for: while the player is on that device with its
// shipped keys the pictures' own hints stand and nothing is drawn; else each
// hint's place is covered and its text drawn with the controls of the device
// last used, as bound (input/controls.h).

// Every hint that names a control.
enum HintLine {
    HintHudPause,       // the panel's "P:PAUSE"
    HintPausePlayQuit,  // the pause picture's "P:PLAY  Q:QUIT"
    HintTitleMove,      // the title's "ARROWS: WALK, CLIMB"
    HintTitleDig,       // and "SPACE: DIG"
    HintNameChoose,     // the name entry's three lines
    HintNameAddDelete,
    HintNameDone,
    HintRankingBack,  // the rankings' "SPACE: BACK"
    HintLineCount
};

// The hint's text on the device last used.
void FormatHint(int hint, char* text, int size);

// Each draws over its picture's hint, after the picture, unless the
// picture's own hint is right (PromptsAsDrawn).
void DrawHudPauseHint();
// The pause picture drawn at (x, y).
void DrawPauseHint(int x, int y);
void DrawTitleHints();
void DrawNameEntryHints();
// A ranking page drawn at x; timePage: the time page, whose hint stands right.
void DrawRankingBackHint(int x, int timePage);
