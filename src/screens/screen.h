#pragma once
// What every screen shares: its opening (the music, the frame schedule, the
// game clock) and the frame skeleton that runs it. A screen is one module
// with the same shape: it opens, runs its frames through RunScreen, and
// leaves; a screen inside another (the rankings in the title, the pause and
// the name entry in the game) is run from its host's step.

// A screen's parts, in the order each frame runs them.
struct Screen {
    // The screen's event pump, or none when its step reads the events itself
    // (the game, whose rules say where in the frame that happens).
    void (*events)();
    // Input and rules: 1 while the screen stays, 0 when it ends.
    int (*step)();
    // The frame into screen_back, presented after it.
    void (*draw)();
    // 1: the game clock advances after each presented frame.
    int countsGameClock;
};

// The event pump of the screens outside the game: empties the queue, and a
// close request sets quitRequested. (The game reads its own: game_loop.h.)
void PumpEvents();

// Runs frames until the screen ends, each one the events (a close request
// seen there ends the screen), the step, the drawing, the presentation and
// the clock: 0 when a close request ended it, 1 when its step did.
int RunScreen(const Screen& screen);

// A screen that fades in: its music is loaded and the pacer started before
// the first picture is drawn.
void OpenScreen(const char* module);
// Then the music starts, with a new frame schedule and game clock.
void BeginScreen();
// Both at once, for a screen that opens without a fade.
void EnterScreen(const char* module);
