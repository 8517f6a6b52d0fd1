#include "field/stage.h"

#include <cmath>
#include <cstdint>

#include "field/field.h"
#include "field/support.h"
#include "settings/settings.h"

const StageParams stageParams[StageCount] = {
    {4, 50, 1}, {3, 55, 3}, {4, 60, 3}, {4, 65, 4}, {2, 30, 1}, {4, 65, 4},
    {3, 70, 4}, {3, 75, 3}, {4, 80, 4}, {4, 80, 4}, {1, 10, 1},
};

unsigned randomSeed = 1;
unsigned long randomDraws = 0;

namespace {

// The additive generator that the desktop's C library has for rand(), as
// our own: the browser's C library draws another sequence, and a replay's
// draws can be jumped over at once instead of made one by one. Each draw
// is s[n] = s[n-31] + s[n-3] (mod 2^32), shifted right by one; the 31 words
// are the last 31 of the sequence, the oldest at front.
constexpr int Degree = 31;
constexpr int Separation = 3;
uint32_t words[Degree];
int front = Separation;

int GeneratorDraw() {
    uint32_t& oldest = words[front];
    oldest += words[(front + Degree - Separation) % Degree];
    front = (front + 1) % Degree;
    return static_cast<int>(oldest >> 1);
}

void SeedGenerator(unsigned seed) {
    if (seed == 0) seed = 1;
    int32_t word = static_cast<int32_t>(seed);
    words[0] = static_cast<uint32_t>(word);
    for (int i = 1; i < Degree; ++i) {
        // 16807 * word mod (2^31 - 1), without overflowing 32 bits.
        const int32_t hi = word / 127773, lo = word % 127773;
        word = 16807 * lo - 2836 * hi;
        if (word < 0) word += 2147483647;
        words[i] = static_cast<uint32_t>(word);
    }
    front = Separation;
    for (int i = 0; i < 10 * Degree; ++i) GeneratorDraw();
}

// Polynomials in x over the integers mod 2^32, reduced by x^31 = x^28 + 1:
// x^d stands for the sequence d steps on, as a sum of the 31 words.
struct Poly {
    uint32_t c[Degree];
};

Poly Multiply(const Poly& a, const Poly& b) {
    uint32_t product[2 * Degree - 1] = {};
    for (int i = 0; i < Degree; ++i)
        for (int j = 0; j < Degree; ++j) product[i + j] += a.c[i] * b.c[j];
    for (int i = 2 * Degree - 2; i >= Degree; --i) {
        product[i - Separation] += product[i];
        product[i - Degree] += product[i];
    }
    Poly p;
    for (int i = 0; i < Degree; ++i) p.c[i] = product[i];
    return p;
}

// The generator as it stands after draws more draws, in a few thousand
// steps whatever the count.
void JumpGenerator(unsigned long draws) {
    Poly step = {}, jump = {};
    step.c[1] = 1;
    jump.c[0] = 1;
    for (unsigned long d = draws; d != 0; d >>= 1) {
        if (d & 1) jump = Multiply(jump, step);
        step = Multiply(step, step);
    }
    uint32_t window[Degree], after[Degree];
    for (int k = 0; k < Degree; ++k) window[k] = words[(front + k) % Degree];
    // Word k of the new window is x^(draws + k): the jump times x, k times.
    for (int k = 0; k < Degree; ++k) {
        uint32_t sum = 0;
        for (int j = 0; j < Degree; ++j) sum += jump.c[j] * window[j];
        after[k] = sum;
        const uint32_t top = jump.c[Degree - 1];
        for (int j = Degree - 1; j > 0; --j) jump.c[j] = jump.c[j - 1];
        jump.c[0] = top;
        jump.c[Degree - Separation] += top;
    }
    for (int k = 0; k < Degree; ++k) words[k] = after[k];
    front = 0;
}

int Draw() {
    ++randomDraws;
    return randomSource();
}

// A capsule may be drawn in column 8, whose right guard would lie outside the
// shaft; such a guard is simply not placed.
void PlaceGuard(Field& f, int column, int row) {
    if (InField(column, row)) CellAt(f, column, row).kind = KindHard;
}

void FillColours(Field& f, int colours) {
    for (int row = 0; row < FieldRows; ++row) {
        for (int column = 0; column < FieldColumns; ++column) {
            Cell& cell = CellAt(f, column, row);
            int kind = RandomInt(colours);
            cell.kind = kind > 3 ? KindColour0 : kind;
            cell.state = StateStill;
            cell.offsetY = 0;
            cell.shakeTimer = 0;
            cell.hitCount = 0;
            cell.joinMask = 0;
        }
    }
}

void PlaceHardRuns(Field& f, int hardChance) {
    for (int row = 10; row <= 103; ++row) {
        if (!HardRunDrawn(hardChance, Draw())) continue;
        int length = RandomInt(4);
        int start = RandomInt(9);
        // Cut off at the right edge, never wrapped.
        for (int column = start; column < start + length && column < FieldColumns; ++column) {
            Cell& cell = CellAt(f, column, row);
            cell.kind = KindHard;
            cell.state = StateStill;
            cell.offsetY = 0;
            cell.hitCount = 0;
            cell.removedByPlayer = 0;
        }
    }
}

void PlaceCapsules(Field& f, int s, int capsuleGuard) {
    // In 64 bits: any AIR_INTERVAL the settings file can hold must neither
    // wrap the row back into (or out of) the field nor stop the ladder; a zero
    // or negative one still climbs down the stage a row at a time.
    long long spacing = static_cast<long long>(s) + settings.airInterval;
    if (spacing < 1) spacing = 1;
    for (long long next = 11; next <= 99; next += spacing) {
        const int row = static_cast<int>(next);
        int column = CapsuleColumn(Draw());
        Cell& cell = CellAt(f, column, row);
        cell.kind = KindAirCapsule;
        cell.state = StateStill;
        cell.hitCount = 0;
        switch (capsuleGuard) {
        case 4:
            PlaceGuard(f, column - 1, row);
            PlaceGuard(f, column + 1, row);
            PlaceGuard(f, column, row - 1);
            PlaceGuard(f, column, row + 1);
            break;
        case 1: PlaceGuard(f, column, row - 1); break;
        case 3:
            PlaceGuard(f, column, row - 1);
            PlaceGuard(f, column, row + 1);
            break;
        case 2: PlaceGuard(f, column, row + 1); break;
        default: break;
        }
    }
}

void FillRows(Field& f, int first, int last, int kind) {
    for (int row = first; row <= last; ++row) {
        for (int column = 0; column < FieldColumns; ++column) {
            Cell& cell = CellAt(f, column, row);
            cell.kind = kind;
            cell.state = StateStill;
            cell.offsetY = 0;
        }
    }
}

}  // namespace

int (*randomSource)() = GeneratorDraw;

namespace {

// p / 2147483647 for 0 <= p < 2^62 without a 64-bit division, which the
// handheld makes in software: p = a * 2^31 + b = a * max + (a + b).
int DivideByRandMaximum(unsigned long long p) {
    const uint32_t a = static_cast<uint32_t>(p >> 31), b = static_cast<uint32_t>(p) & RandMaximum;
    return static_cast<int>(a + (a + b >= static_cast<uint32_t>(RandMaximum) ? 1u : 0u));
}

}  // namespace

int ScaledDraw(int n, int draw) {
    if (n >= 0 && n <= ExactDrawRange && draw >= 0)
        return DivideByRandMaximum(static_cast<unsigned long long>(n) * static_cast<unsigned>(draw));
    // Exact for these counts (tools/drawcheck tries every draw): the double
    // quotient never rounds across a whole number, since n * draw is at
    // least 1 away from a multiple of the maximum, far more than an ulp.
    if (n >= -ExactDrawRange && n <= ExactDrawRange) {
        const long long product = static_cast<long long>(n) * draw;
        long long q = product / RandMaximum;
        if (product % RandMaximum < 0) --q;  // floor, not toward zero
        return static_cast<int>(q);
    }
    return static_cast<int>(std::floor(n * static_cast<double>(draw) / 2147483647.0));
}

bool HardRunDrawn(int hardChance, int draw) {
    // hardChance < 100 * draw / max, in whole numbers.
    return !(static_cast<long long>(hardChance) * RandMaximum < 100LL * draw);
}

int CapsuleColumn(int draw) {
    if (draw >= 0) return 1 + DivideByRandMaximum(7ULL * static_cast<unsigned>(draw));
    return 1 + static_cast<int>(7LL * draw / RandMaximum);
}

int RandomInt(int n) {
    return ScaledDraw(n, Draw());
}

void SeedRandom(unsigned seed) {
    SeedGenerator(seed);
    randomSeed = seed;
    randomDraws = 0;
}

void RestoreRandom(unsigned seed, unsigned long draws) {
    SeedRandom(seed);
    if (randomSource == GeneratorDraw) {
        JumpGenerator(draws);
        randomDraws = draws;
    }
    // A test's scripted draws are made one by one.
    while (randomDraws < draws) Draw();
}

void GenerateStage(Field& f, int s) {
    if (s < 0) s = 0;
    if (s >= StageCount) s = StageCount - 1;
    const StageParams& params = stageParams[s];
    FillColours(f, params.colours);
    PlaceHardRuns(f, params.hardChance);
    PlaceCapsules(f, s, params.capsuleGuard);
    FillRows(f, 0, 4, KindEmpty);
    FillRows(f, 100, 104, KindCheckpoint);
    NoteFieldMadeAnew();
}
