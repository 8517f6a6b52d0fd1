#pragma once
// A game's state as a whole: what one game takes over from the one before
// it (GameCarry), and one check value over the field and the play state,
// which the replays compare. A field added to PlayState or Cell fails the
// size checks in game_state.cpp until it is placed in the hash and, if it
// carries over, in GameCarry.

#include <cstddef>
#include <cstdint>

#include "field/field.h"

constexpr int CarriedCellCount = FieldColumns * FieldRows;
constexpr int CarriedCellWords = (CarriedCellCount + 31) / 32;

// The play state's values StartGame does not set, and each cell's
// removedByPlayer, which the stage generation leaves too. They steer the
// rules (the first climb and dig, a refill under way, how long a block
// shakes), so a game starts from them, and a replay carries them.
struct GameCarry {
    int speedX;
    int speedY;
    int climbPush;
    int digLatch;
    int walkFrames;
    int airRefill;
    int stageMessageFrames;
    int airLossNotice;
    int airLossNoticeFrames;
    int hudBlinkCounter;
    uint32_t removed[CarriedCellWords];  // removedByPlayer of each cell, column by column
};

// The carry's int values, in the replays' order (speedX first, hudBlinkCounter
// last): GameCarryValue(carry, i) for i below GameCarryValues.
constexpr int GameCarryValues = 10;
int* GameCarryValue(GameCarry& carry, int i);

// What the game in field and playState leaves to the next one.
GameCarry TakeGameCarry();
// Puts carry into field and playState; StartGame does it first.
void PutGameCarry(const GameCarry& carry);

// Metres below the top of the first stage; negative while dropping in.
int Depth();
// The time a game that ended before the goal is given (the rankings' and
// the replays' alike).
constexpr int NoGoalTime = 1000000;

// The check value of the field and the play state as the rules see them
// (FNV-1a over their lasting values): the passes' scratch marks and the
// drawing's join masks are left out, the stage message counts while shown.
uint32_t GameStateHash();

// FNV-1a over bytes, 32 bits, from FnvStart: the replays' check sum too.
constexpr uint32_t FnvStart = 2166136261u;
uint32_t FnvHash(uint32_t hash, const void* data, size_t size);
