#pragma once
// The fixed start area of a game's first stage, and the pool of burst
// effects thrown up around the player when a stage is passed.

struct StartPatternEntry {
    int column;
    int row;  // 0..4, written five rows lower
    int kind;
};

constexpr int StartPatternSize = 45;
extern const StartPatternEntry startPattern[StartPatternSize];

struct Burst {
    int column;
    int row;     // may lie outside the field: it only places the picture
    int timer;   // frames left; a new burst starts at 15
    int active;  // 1 while the slot is in use
};

constexpr int BurstCount = 100;

struct Field;
struct Game;

// Writes the start pattern into rows 5..9, after GenerateStage(0).
void PlaceStartArea(Field& f);

// Frees every burst slot of the game; at the start of each game.
void ClearBursts(Game& g);

// Takes the first free slot: 0, or 1 when all slots are in use (the burst is dropped).
int AddBurst(Game& g, int column, int row, int timer);

// The shower of a stage change: one burst for every block within four rows of
// the player, placed against the new stage's top. Called before the new stage
// is built and before playerY is reset.
void BurstAroundPlayer(Game& g);

// Once for every game frame shown, just before it is drawn (the game's first
// picture too): each burst counts down, and one that ran out or left the
// band around the player's row is freed for good.
void StepBursts(Game& g);
