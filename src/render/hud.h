#pragma once
// A whole game frame: the field window, the overlays that say what is
// happening, and the panel on the right with depth, score and air.

struct Game;

// Draws one frame of game g on screen_back; once per frame and for a game's
// first picture, after StepLowAirWarning and StepBursts. It changes nothing of g.
void DrawGameScreen(const Game& g);

// Banners, stage message, checkpoint sign, low-air warning, air-loss notice.
// Drawing only reads the game: the warning's blink and sound are StepLowAirWarning's.
void DrawOverlays(const Game& g);
void DrawHudPanel();
// The left air / 2 pixels of the gauge bar.
void DrawAirGauge(const Game& g);
// Depth, score and air in the panel.
void DrawHudTexts(const Game& g);
// DrawGameScreen draws the panel again only where it changed or was drawn
// over since; this makes the next one draw all of it.
void ForgetShownPanel();

// The depth the panel shows: never below 0.
int ShownDepth(const Game& g);
