#pragma once
// Drawing what lives in field coordinates: the backdrop behind the shaft, the
// blocks of the visible rows, the player and the bursts. The view scrolls so
// that the player's cell top is always at screen y 96.

#include "platform/keyed_runs.h"

#include <SDL.h>

// Screen y of the player's cell top.
constexpr int CameraPlayerY = 96;

// The draw steps of a frame of game g, onto screen_back, called by DrawGameScreen.
// Called one after the other with the block tiles banked, the backdrop is
// left to DrawBlocks, which lays both in one pass; the picture is the same.
struct Game;

void DrawFieldBackground(const Game& g);
void DrawBlocks(const Game& g);
// The blocks drawn one by one over whatever is there, as DrawBlocks draws
// them when the bank does not fit (or without DrawFieldBackground before it).
void DrawBlocksOneByOne(const Game& g);

// Copies the block pictures into the bank DrawBlocks lays the field from;
// once the pictures and their runs are final (at loading). A picture that is
// not a 16-bit keyed one of a block's size is left to be drawn as a sprite.
void MakeBlockTileBank();
// Forgets the bank: every frame draws the blocks one by one.
void DropBlockTileBank();
// Whether this frame's field would be laid from the bank.
bool BlockTileBankFits(const Game& g);
void DrawPlayer(const Game& g);
// The bursts in use, as StepBursts left them.
void DrawBursts(const Game& g);

// Blits the 24x24 tile of a 96x96 join sheet for joinMask to (x, y); no sheet, nothing drawn.
// With the sheet's runs it copies them instead of testing each pixel.
void DrawJoinTile(SDL_Surface* sheet, SDL_Surface* target, int joinMask, int x, int y,
                  const KeyedRuns* runs = nullptr);

// The player sprite slot for g's play state.
int PlayerSpriteSlot(const Game& g);

// Horizontal offset of a shaking block with the given shakeTimer.
int ShakeOffset(int shakeTimer);
