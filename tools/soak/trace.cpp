// Trace: seeded whole games with the whole-game test's random player, one
// line per frame with a digest of every cell's lasting fields and the whole
// play state. Two builds that play the same rules print the same lines, so a
// restructuring or an optimisation is checked with cmp on two traces.
//
//   trace [games (60)] [frames per game (3000)] [first seed (1)]

#include "whole_game_watch.h"

#include <cstdio>
#include <cstdlib>

namespace {

uint64_t digest;

void Mix(int64_t value) {
    for (int i = 0; i < 8; ++i) {
        digest ^= static_cast<uint64_t>(value >> (i * 8)) & 0xff;
        digest *= 1099511628211ull;
    }
}

// The visited marks are left out: they are the passes' own bookkeeping.
uint64_t FrameDigest() {
    digest = 14695981039346656037ull;
    for (int column = 0; column < FieldColumns; ++column)
        for (int row = 0; row < FieldRows; ++row) {
            const Cell& c = CellAt(column, row);
            const int64_t fields[] = {c.state,    c.kind,     c.offsetY,     c.shakeTimer,
                                      c.hitCount, c.joinMask, c.vanishTimer, c.removedByPlayer};
            for (int64_t f : fields) Mix(f);
        }
    const PlayState& p = playState;
    const int64_t play[] = {p.playerX,
                            p.playerY,
                            p.facing,
                            p.speedX,
                            p.speedY,
                            p.climbing,
                            p.climbPush,
                            p.digLatch,
                            p.digAnim,
                            p.stunTimer,
                            p.walkFrames,
                            p.fallFrames,
                            p.air,
                            p.airWait,
                            p.airCounter,
                            p.airRefill,
                            p.capsulesTaken,
                            p.score,
                            p.pendingScore,
                            p.scoreStep,
                            p.stage,
                            p.totalTime,
                            p.stageMessageOn,
                            p.stageMessageFrames,
                            p.goalReached,
                            p.goalFrames,
                            p.gameOver,
                            p.gameOverFrames,
                            p.stunSprite,
                            p.paused,
                            p.airLossNotice,
                            p.airLossNoticeFrames,
                            p.hudBlinkCounter};
    for (int64_t f : play) Mix(f);
    for (char ch : p.stageMessage) Mix(ch);
    Mix(gameClock.elapsedMs);
    return digest;
}

}  // namespace

int main(int argc, char** argv) {
    const int games = argc > 1 ? atoi(argv[1]) : 60;
    const long framesPerGame = argc > 2 ? atol(argv[2]) : 3000;
    const uint32_t firstSeed = argc > 3 ? static_cast<uint32_t>(strtoul(argv[3], nullptr, 10)) : 1;
    SoundSpy spy;
    wholegame::Harness harness;
    wholegame::FrameWatch watch;
    wholegame::Tally tally;
    for (uint32_t seed = firstSeed; seed < firstSeed + static_cast<uint32_t>(games); ++seed) {
        // Every third game starts near a stage's bottom, so stages are passed.
        const int deepStage = seed % 3 == 0 ? static_cast<int>(seed % 10) : -1;
        settings.airDecreaseWait = deepStage < 0 && seed % 2 == 0 ? 400 : 50;
        harness.Start(seed, deepStage);
        for (long frame = 0; frame < framesPerGame; ++frame) {
            int goesOn = 1;
            watch.Step(spy, tally, &goesOn);
            printf("%u %ld %016llx\n", seed, frame, static_cast<unsigned long long>(FrameDigest()));
            if (!goesOn) break;
        }
    }
    return 0;
}
