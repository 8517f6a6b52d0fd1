#include "field/start_area.h"

#include "field/field.h"
#include "field/game_state.h"

// Rows 5..9 of a game's first stage. The player drops down column 4, the only
// way through the two hard rows.
const StartPatternEntry startPattern[StartPatternSize] = {
    {0, 0, KindHard},    {1, 0, KindHard},    {2, 0, KindHard},    {3, 0, KindHard},    {4, 0, KindColour0},
    {5, 0, KindHard},    {6, 0, KindHard},    {7, 0, KindHard},    {8, 0, KindHard},    {0, 1, KindHard},
    {1, 1, KindHard},    {2, 1, KindHard},    {3, 1, KindHard},    {4, 1, KindColour1}, {5, 1, KindHard},
    {6, 1, KindHard},    {7, 1, KindHard},    {8, 1, KindHard},    {0, 2, KindHard},    {1, 2, KindHard},
    {2, 2, KindColour2}, {3, 2, KindColour2}, {4, 2, KindColour2}, {5, 2, KindColour2}, {6, 2, KindColour2},
    {7, 2, KindHard},    {8, 2, KindHard},    {0, 3, KindHard},    {1, 3, KindHard},    {2, 3, KindColour3},
    {3, 3, KindColour3}, {4, 3, KindColour3}, {5, 3, KindColour3}, {6, 3, KindColour3}, {7, 3, KindHard},
    {8, 3, KindHard},    {0, 4, KindColour0}, {1, 4, KindColour0}, {2, 4, KindColour0}, {3, 4, KindColour0},
    {4, 4, KindColour0}, {5, 4, KindColour0}, {6, 4, KindColour0}, {7, 4, KindColour0}, {8, 4, KindColour0},
};

void PlaceStartArea(Field& f) {
    for (const StartPatternEntry& entry : startPattern) {
        Cell& cell = CellAt(f, entry.column, entry.row + 5);
        cell.kind = entry.kind;
        cell.state = StateStill;
        cell.hitCount = 0;
    }
}

void ClearBursts(Game& g) {
    for (Burst& burst : g.bursts) burst = Burst{0, 0, 0, 0};
}

int AddBurst(Game& g, int column, int row, int timer) {
    for (Burst& burst : g.bursts) {
        if (burst.active == 0) {
            burst = Burst{column, row, timer, 1};
            return 0;
        }
    }
    return 1;
}

void BurstAroundPlayer(Game& g) {
    int playerRow = g.play.playerY / CellSize;
    for (int row = playerRow - 4; row <= playerRow + 4; ++row) {
        // A stage is passed from row 99, so these rows lie in the field; the
        // test only guards against a caller that does otherwise.
        if (row < 0 || row >= FieldRows) continue;
        for (int column = 0; column < FieldColumns; ++column) {
            if (CellAt(g.field, column, row).kind != KindEmpty) AddBurst(g, column, row - playerRow + 1, 15);
        }
    }
}

void StepBursts(Game& g) {
    for (Burst& burst : g.bursts) {
        if (!burst.active) continue;
        burst.timer -= 1;
        // Out of the band around the player's row: gone for good.
        const int y = CellSize * burst.row - g.play.playerY;
        if (burst.timer <= 0 || y < -119 || y > 223) burst.active = 0;
    }
}
