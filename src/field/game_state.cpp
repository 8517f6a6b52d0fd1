/*
 * Condenses a game in two ways: into the small carry that the next game starts from, and into one
 * 32-bit check value. Taking and putting the carry both walk two parallel pointer tables, one into
 * the play state and one into the carry, so entry i must name the same field in both. The check
 * value is a single FNV-1a chain run through the cells, then the play state, then the message
 * text, which makes the order of the values part of the result.
 */
#include "field/game_state.h"

#include <cstring>

#include "field/play_state.h"

// Every field of the play state and of a cell is either in the hash or left
// out on purpose below: a new one changes a size and stops the build here.
static_assert(sizeof(PlayState) == 34 * sizeof(int) + StageMessageSize,
              "a new PlayState field: add it to GameStateHash, and to GameCarry if StartGame leaves it");
static_assert(sizeof(Cell) == 16, "a new Cell field: add it to GameStateHash");
static_assert(sizeof(Game) ==
                  sizeof(Field) + sizeof(PlayState) + BurstCount * sizeof(Burst) + sizeof(GameEnd),
              "a new Game field: add it to GameStateHash or say why not, to StartGame, and to GameCarry if "
              "StartGame leaves it");
static_assert(sizeof(GameCarry) == GameCarryValues * sizeof(int) + CarriedCellWords * sizeof(uint32_t),
              "a new GameCarry field: take and put it below");

namespace {

// Little-endian on every build, so that a replay checks alike everywhere.
uint32_t HashInt(uint32_t hash, int32_t value) {
    // Unsigned first, so that the shifts of a negative value are well defined: -2 goes in as the
    // bytes FE FF FF FF.
    const uint32_t v = static_cast<uint32_t>(value);
    const unsigned char bytes[4] = {static_cast<unsigned char>(v), static_cast<unsigned char>(v >> 8),
                                    static_cast<unsigned char>(v >> 16), static_cast<unsigned char>(v >> 24)};
    return FnvHash(hash, bytes, 4);
}

// The carried play state fields, in the replays' order.
int* CarriedField(PlayState& p, int i) {
    // Swapping two entries here but not in GameCarryValue would exchange their values silently,
    // since the size checks see only the total. The index is not checked.
    int* fields[GameCarryValues] = {&p.speedX,
                                    &p.speedY,
                                    &p.climbPush,
                                    &p.digLatch,
                                    &p.walkFrames,
                                    &p.airRefill,
                                    &p.stageMessageFrames,
                                    &p.airLossNotice,
                                    &p.airLossNoticeFrames,
                                    &p.hudBlinkCounter};
    return fields[i];
}

}  // namespace

Game game;

int* GameCarryValue(GameCarry& c, int i) {
    int* fields[GameCarryValues] = {&c.speedX,
                                    &c.speedY,
                                    &c.climbPush,
                                    &c.digLatch,
                                    &c.walkFrames,
                                    &c.airRefill,
                                    &c.stageMessageFrames,
                                    &c.airLossNotice,
                                    &c.airLossNoticeFrames,
                                    &c.hudBlinkCounter};
    return fields[i];
}

uint32_t FnvHash(uint32_t hash, const void* data, size_t size) {
    const unsigned char* p = static_cast<const unsigned char*>(data);
    // Unsigned overflow wraps, as the hash needs. Passing a result back in continues the chain,
    // and a size of 0 returns hash unchanged.
    for (size_t i = 0; i < size; ++i) hash = (hash ^ p[i]) * 16777619u;
    return hash;
}

GameCarry TakeGameCarry(const Game& g) {
    GameCarry c;
    // The loop below only sets bits, so the words must start at zero.
    memset(&c, 0, sizeof c);
    PlayState p = g.play;
    for (int i = 0; i < GameCarryValues; ++i) *GameCarryValue(c, i) = *CarriedField(p, i);
    // Cell i takes bit i % 32 of word i / 32: column 1, row 3 is i = 113, so bit 17 of word 3.
    for (int i = 0; i < CarriedCellCount; ++i)
        if (g.field.cells[i / FieldRows][i % FieldRows].removedByPlayer == 1)
            c.removed[i / 32] |= 1u << (i % 32);
    return c;
}

void PutGameCarry(Game& g, const GameCarry& carry) {
    GameCarry c = carry;
    for (int i = 0; i < GameCarryValues; ++i) *CarriedField(g.play, i) = *GameCarryValue(c, i);
    // Writes 0 as well as 1, so marks already in g's field do not survive.
    for (int i = 0; i < CarriedCellCount; ++i)
        g.field.cells[i / FieldRows][i % FieldRows].removedByPlayer = (c.removed[i / 32] >> (i % 32)) & 1u;
}

int Depth(const Game& g) {
    // Each stage adds 100 and each cell 1: stage 2 with playerY 240 gives 200 + 10 - 4 = 206, and
    // playerY 0 in stage 0 gives -4.
    return g.play.stage * 100 + g.play.playerY / CellSize - 4;
}

uint32_t GameStateHash(const Game& g) {
    uint32_t h = FnvStart;
    for (int column = 0; column < FieldColumns; ++column) {
        for (int row = 0; row < FieldRows; ++row) {
            const Cell& c = g.field.cells[column][row];
            // Widened to 32 bits, so the hash does not depend on how narrow a cell's fields are.
            const int32_t values[] = {c.state,    c.kind,        c.offsetY,        c.shakeTimer,
                                      c.hitCount, c.vanishTimer, c.removedByPlayer};
            for (int32_t v : values) h = HashInt(h, v);
        }
    }
    const PlayState& p = g.play;
    // hudBlinkCounter is the warning's blink and blocksDug the statistics'
    // count, neither of them the game's course.
    const int32_t values[] = {
        p.playerX,       p.playerY,    p.facing,         p.speedX,
        p.speedY,        p.climbing,   p.climbPush,      p.digLatch,
        p.digAnim,       p.stunTimer,  p.walkFrames,     p.fallFrames,
        p.air,           p.airWait,    p.airCounter,     p.airRefill,
        p.capsulesTaken, p.score,      p.pendingScore,   p.scoreStep,
        p.stage,         p.totalTime,  p.stageMessageOn, p.stageMessageFrames,
        p.goalReached,   p.goalFrames, p.gameOver,       p.gameOverFrames,
        p.stunSprite,    p.paused,     p.airLossNotice,  p.airLossNoticeFrames,
    };
    for (int32_t v : values) h = HashInt(h, v);
    // Stops at the terminator, so leftover bytes behind a shorter message do not count, and at the
    // array's end if there is none.
    if (p.stageMessageOn) h = FnvHash(h, p.stageMessage, strnlen(p.stageMessage, sizeof p.stageMessage));
    return h;
}
