#pragma once
// Drawing what lives in field coordinates: the backdrop behind the shaft, the
// blocks of the visible rows, the player and the bursts. The view scrolls so
// that the player's cell top is always at screen y 96.

#include "platform/keyed_runs.h"

#include <SDL.h>

// Screen y of the player's cell top.
constexpr int CameraPlayerY = 96;

// The draw steps of a game frame, onto screen_back, called by DrawGameScreen.
void DrawFieldBackground();
void DrawBlocks();
void DrawPlayer();
// Also counts the bursts down and frees those that ran out or left the view.
void DrawBursts();

// Blits the 24x24 tile of a 96x96 join sheet for joinMask to (x, y); no sheet, nothing drawn.
// With the sheet's runs it copies them instead of testing each pixel.
void DrawJoinTile(SDL_Surface* sheet, SDL_Surface* target, int joinMask, int x, int y,
                  const KeyedRuns* runs = nullptr);

// The player sprite slot for the current PlayState.
int PlayerSpriteSlot();

// Horizontal offset of a shaking block with the given shakeTimer.
int ShakeOffset(int shakeTimer);
