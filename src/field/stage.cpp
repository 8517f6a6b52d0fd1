#include "field/stage.h"

#include <cmath>
#include <cstdint>
#include <cstdlib>

#include "field/field.h"
#include "settings/settings.h"

const StageParams stageParams[StageCount] = {
    {4, 50, 1}, {3, 55, 3}, {4, 60, 3}, {4, 65, 4}, {2, 30, 1}, {4, 65, 4},
    {3, 70, 4}, {3, 75, 3}, {4, 80, 4}, {4, 80, 4}, {1, 10, 1},
};

int (*randomSource)() = rand;
unsigned randomSeed = 1;
unsigned long randomDraws = 0;

namespace {

int Draw() {
    ++randomDraws;
    return randomSource();
}

// A capsule may be drawn in column 8, whose right guard would lie outside the
// shaft; such a guard is simply not placed.
void PlaceGuard(int column, int row) {
    if (InField(column, row)) CellAt(column, row).kind = KindHard;
}

void FillColours(int colours) {
    for (int row = 0; row < FieldRows; ++row) {
        for (int column = 0; column < FieldColumns; ++column) {
            Cell& cell = CellAt(column, row);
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

void PlaceHardRuns(int hardChance) {
    for (int row = 10; row <= 103; ++row) {
        if (!HardRunDrawn(hardChance, Draw())) continue;
        int length = RandomInt(4);
        int start = RandomInt(9);
        // Cut off at the right edge, never wrapped.
        for (int column = start; column < start + length && column < FieldColumns; ++column) {
            Cell& cell = CellAt(column, row);
            cell.kind = KindHard;
            cell.state = StateStill;
            cell.offsetY = 0;
            cell.hitCount = 0;
            cell.removedByPlayer = 0;
        }
    }
}

void PlaceCapsules(int s, int capsuleGuard) {
    // In 64 bits: any AIR_INTERVAL the settings file can hold must neither
    // wrap the row back into (or out of) the field nor stop the ladder; a zero
    // or negative one still climbs down the stage a row at a time.
    long long spacing = static_cast<long long>(s) + settings.airInterval;
    if (spacing < 1) spacing = 1;
    for (long long next = 11; next <= 99; next += spacing) {
        const int row = static_cast<int>(next);
        int column = CapsuleColumn(Draw());
        Cell& cell = CellAt(column, row);
        cell.kind = KindAirCapsule;
        cell.state = StateStill;
        cell.hitCount = 0;
        switch (capsuleGuard) {
        case 4:
            PlaceGuard(column - 1, row);
            PlaceGuard(column + 1, row);
            PlaceGuard(column, row - 1);
            PlaceGuard(column, row + 1);
            break;
        case 1: PlaceGuard(column, row - 1); break;
        case 3:
            PlaceGuard(column, row - 1);
            PlaceGuard(column, row + 1);
            break;
        case 2: PlaceGuard(column, row + 1); break;
        default: break;
        }
    }
}

void FillRows(int first, int last, int kind) {
    for (int row = first; row <= last; ++row) {
        for (int column = 0; column < FieldColumns; ++column) {
            Cell& cell = CellAt(column, row);
            cell.kind = kind;
            cell.state = StateStill;
            cell.offsetY = 0;
        }
    }
}

}  // namespace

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
    srand(seed);
    randomSeed = seed;
    randomDraws = 0;
}

void RestoreRandom(unsigned seed, unsigned long draws) {
    SeedRandom(seed);
    while (randomDraws < draws) Draw();
}

void GenerateStage(int s) {
    if (s < 0) s = 0;
    if (s >= StageCount) s = StageCount - 1;
    const StageParams& params = stageParams[s];
    FillColours(params.colours);
    PlaceHardRuns(params.hardChance);
    PlaceCapsules(s, params.capsuleGuard);
    FillRows(0, 4, KindEmpty);
    FillRows(100, 104, KindCheckpoint);
}
