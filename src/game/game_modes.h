#pragma once
// The ways of playing besides a ranked game: practice from a stage already
// reached, and the assist's slower air. Both keep every rule of a real
// game; only where it starts and the air settings differ.

struct Game;
struct Settings;

// Assist steps: 0 off, then 1..3 each slower.
constexpr int AssistSteps = 3;

// The air settings of an assisted game in place of base's: the air waits
// longer before each percent, and speeds up less with each stage passed.
// Step 0 leaves them as they are.
void AssistSettings(Settings& s, int step);

// After StartGame: the game begins at the top of stage (1..9) as a game
// arriving there does, the stage generated as it would be then, the air
// wait what that many stages passed leave it. Stage 0 is the plain start.
void StartAtStage(Game& g, int stage);
