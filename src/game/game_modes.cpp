#include "game/game_modes.h"

#include "field/game_state.h"
#include "field/stage.h"
#include "settings/settings.h"

#include <climits>

namespace {

int Clamped(long long value) {
    return static_cast<int>(value > INT_MAX ? INT_MAX : value < INT_MIN ? INT_MIN : value);
}

}  // namespace

void AssistSettings(Settings& s, int step) {
    if (step <= 0) return;
    if (step > AssistSteps) step = AssistSteps;
    // Half as long again per step; the speed-up per stage a third less.
    s.airDecreaseWait = Clamped(s.airDecreaseWait + static_cast<long long>(s.airDecreaseWait) * step / 2);
    s.airDownSpeed = Clamped(static_cast<long long>(s.airDownSpeed) * (AssistSteps - step) / AssistSteps);
}

void StartAtStage(Game& g, int stage) {
    if (stage <= 0 || stage >= StageCount - 1) return;  // the last is the goal's field
    PlayState& p = g.play;
    p.stage = stage;
    GenerateStage(g.field, stage);
    // As each checkpoint passed would have left it.
    long long airWait = p.airWait;
    for (int i = 0; i < stage; ++i) airWait = Clamped(airWait - settings.airDownSpeed);
    p.airWait = static_cast<int>(airWait);
    p.playerY = -48;
    p.fallFrames = 20;
}
