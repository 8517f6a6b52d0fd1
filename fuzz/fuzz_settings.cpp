// The settings reader, and the rules that use what it stores: every value a
// settings file can hold must play without overflow and keep every write
// inside the field (stage generation for every stage, ten stages passed with
// the air running, the first pushes of a climb).

#include "field/field.h"
#include "field/game_state.h"
#include "field/play_state.h"
#include "field/stage.h"
#include "field/start_area.h"
#include "frame/pacing.h"
#include "game/air_and_score.h"
#include "game/player.h"
#include "input/frame_input.h"
#include "input/input.h"
#include "settings/settings.h"

#include "fuzz_common.h"

#include <cstring>

namespace {

CInput input;
int pushRight = 0;

void HoldRight(const CInput*, InputDevices* devices) {
    memset(devices, 0, sizeof *devices);
    if (pushRight) HoldInput(devices, InputRight);
}

// The player in column 4, row 4, facing a block it can climb onto.
void LayClimb() {
    for (int column = 0; column < FieldColumns; ++column)
        for (int row = 0; row < FieldRows; ++row) {
            Cell& cell = CellAt(column, row);
            cell = Cell{};
            // Two colours in a chequer, so that every block is a group of its
            // own and the field's passes stay quick.
            cell.kind = row >= 5 ? (column + row) % 2 : KindEmpty;
        }
    CellAt(5, 4).kind = KindHard;
    playState = PlayState{};
    playState.air = 100;
    playState.playerX = 96;
    playState.playerY = 96;
}

}  // namespace

extern "C" int LLVMFuzzerInitialize(int*, char***) {
    for (int i = InputB; i < InputCount; ++i) input.oneShot[i] = 1;
    inputState = &input;
    inputReadDevices = HoldRight;
    return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    const std::string path = fuzz::WriteScratch("delvo.ini", data, size);
    if (LoadSettingsFrom(path.c_str()) != 0) fuzz::Broken("a written settings file could not be read");

    srand(1);
    for (int s = 0; s < StageCount; ++s) GenerateStage(field, s);

    playState = PlayState{};
    playState.air = 100;
    playState.airWait = settings.airDecreaseWait;
    for (int s = 0; s < 10; ++s) {
        playState.playerX = 96;
        playState.playerY = 99 * CellSize;
        ClearBursts(game);
        PassStage(game);
        playState.playerY = 200;
        for (int frame = 0; frame < 3; ++frame) UpdateAirAndScore(game);
        if (playState.air < 0 || playState.air > 100) fuzz::Broken("air left its range");
    }

    LayClimb();
    pushRight = 1;
    // The push is weighed against CLIMB_WAIT from the first step on.
    for (int step = 0; step < 3; ++step) {
        FrameInput frame{};
        if (PlayerReadsControls(game)) {
            CInputUpdate(&input, 0);
            CopyControls(&input, frame.controls);
        }
        StepPlayer(game, frame);
    }
    pushRight = 0;
    if (playState.playerX < 0 || playState.playerX > 192 || playState.playerY < 0)
        fuzz::Broken("the player left the shaft");
    return 0;
}
