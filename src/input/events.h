#pragma once
// What this platform makes of window-system and keyboard events, beyond the
// joystick buttons that every build reads the same way. The events' kinds
// and the buttons the screens read from them are in input/frame_input.h.

#include "input/frame_input.h"

// Keys typed on a keyboard, kept for the screens that take text (the name
// entry) or one particular key (Escape on the title) until they take them:
// printable characters as typed, Escape as TypedEscape. At most
// TypedKeyRoom wait; more are dropped. The handheld never types.
constexpr int TypedEscape = 27;
constexpr int TypedKeyRoom = 16;
void AddTypedKey(int key);
// The oldest waiting key, or -1 when none is left.
int TakeTypedKey();
// Forgets every waiting key: a screen that reads them starts with none.
void ClearTypedKeys();

// Set when the window system asks the program to close (the desktop's close
// button): every screen then ends at once and the program leaves through its
// normal path, saving the rankings.
extern int quitRequested;

// Takes the next event off the queue: 0 when it is empty. Otherwise *button
// is the joystick button it presses, a real one or a stand-in key (or -1),
// and *other the platform event it is (or none). Reads through eventSource.
int NextEvent(int* button, int* other);
// Where NextEvent reads from: SDL's queue by default; a replay records or
// plays back here.
extern int (*eventSource)(int* button, int* other);
// The default: the next event of SDL's queue. Once SELECT and START have
// been held together for ExitHoldFrames pumps of the queue (a second at 60
// frames a second), the queue's end gives one PlatformEventQuit instead: a
// handheld's way out of the game from any screen.
int PollPlatformEvent(int* button, int* other);
constexpr int ExitHoldFrames = 60;
