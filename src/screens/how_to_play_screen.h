#pragma once
// The how-to-play pages as a screen: left and right turn them, a confirm
// (B or X) or right on the last page leaves. The title opens it once before
// the very first game.

// Runs the pages from the first: 0 when a close request ended it, else 1.
int RunHowToPlayScreen();

// The page after one frame's input: -1 when the screen is left.
struct CInput;
int TurnHowToPlayPage(int page, const CInput& in);
