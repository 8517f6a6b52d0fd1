#pragma once
// The how-to-play pages, drawn with the game's own sprites over the title's
// background: digging and colour groups, falling blocks, hard blocks and
// air, checkpoints and stages, scoring.

constexpr int HowToPlayPages = 5;

// The page's heading and text lines, "" past the last.
const char* HowToPlayLine(int page, int line);
constexpr int HowToPlayLines = 6;

// Draws page (0..HowToPlayPages - 1) into screen_back, its number below.
void DrawHowToPlayPage(int page);
