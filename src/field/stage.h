#pragma once
// Building each 100 m stage: random colours, hard-block runs, a ladder of air
// capsules and the checkpoint rows.

struct StageParams {
    int colours;       // block colours in use: KindColour0 .. colours - 1
    int hardChance;    // percent chance that a row of 10..103 gets a hard-block run
    int capsuleGuard;  // hard blocks around each capsule: 1 above, 2 below, 3 both, 4 all four sides
};

constexpr int StageCount = 11;  // stages 0..9 are played; 10 is the field shown at the goal

extern const StageParams stageParams[StageCount];

// Where the draws come from: the game's own copy of the generator the
// desktop's C library has for rand() (the same numbers on every build),
// seeded once at start-up. Tests put a scripted sequence here.
extern int (*randomSource)();

// What decides the draws of a run: the seed given at start-up and how many
// draws have been made since. A replay takes both, and puts them back.
extern unsigned randomSeed;
extern unsigned long randomDraws;
// Seeds the generator as srand(seed) seeds rand(), with the count back at 0.
void SeedRandom(unsigned seed);
// Seeds with seed and goes on by draws draws: the generator as it stood
// then. The game's generator jumps there at once, whatever the count.
void RestoreRandom(unsigned seed, unsigned long draws);

// floor(n * draw / 2147483647.0): 0..n-1, and n when rand() returns its maximum.
// The only random draw of the program.
int RandomInt(int n);

// The draws' arithmetic on one rand() result, in whole numbers (the handheld
// has no floating point unit), equal to the double forms for every result:
// tools/drawcheck proves it over all 2^31 of them.
constexpr int RandMaximum = 2147483647;
// Counts up to this size take the whole-number form; RandomInt's are all 9 or less.
constexpr int ExactDrawRange = 1 << 16;
// floor(n * draw / 2147483647.0).
int ScaledDraw(int n, int draw);
// Whether a row gets a hard-block run: not (hardChance < 100 * (draw / 2147483647.0)).
bool HardRunDrawn(int hardChance, int draw);
// A capsule's column, floor(7 * (draw / 2147483647.0) + 1): 1..7, and 8 for the maximum.
int CapsuleColumn(int draw);

// Fills the whole field for stage s (0..10). Called when a game starts and
// when a stage is passed, between two frames.
struct Field;
void GenerateStage(Field& f, int s);
