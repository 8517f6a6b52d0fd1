#include "field/stage.h"

#include <cmath>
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

double RandomFraction() {
    return Draw() / 2147483647.0;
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
        if (hardChance < 100 * RandomFraction()) continue;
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
        int column = static_cast<int>(std::floor(7 * RandomFraction() + 1));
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

int RandomInt(int n) {
    return static_cast<int>(std::floor(n * static_cast<double>(Draw()) / 2147483647.0));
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
