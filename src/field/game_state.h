#pragma once
// A game's state as a whole: the record the rules step (Game), what one
// game takes over from the one before it (GameCarry), and one check value
// over the field and the play state, which the replays compare. A field
// added to Game, PlayState or Cell fails the size checks in game_state.cpp
// until it is placed in the hash and, if it carries over, in GameCarry.

#include <cstddef>
#include <cstdint>

#include "field/field.h"
#include "field/play_state.h"
#include "field/start_area.h"

// How a game ended, once StepGameFrame has said it has.
enum GameEnd { GameGoesOn, GameLost, GameWon };

// One game: everything the rules read and change from frame to frame. The
// rules take it by reference and keep none of it elsewhere, so a test or a
// replay's playback runs a game of its own beside the program's.
struct Game {
    Field field;
    PlayState play;
    Burst bursts[BurstCount];  // the stage change's shower, counted down by StepBursts
    GameEnd end;               // GameGoesOn until StepGameFrame ends the game
};

// The program's one game: the one the title starts, the screens show and
// the rankings take their results from.
extern Game game;
// Its parts under the names the screens, the tools and the tests use. A
// reference bound to a part of a global is a constant, so these compile to
// the part's own address.
static constexpr Field& field = game.field;
static constexpr PlayState& playState = game.play;
static constexpr Burst (&bursts)[BurstCount] = game.bursts;
static constexpr GameEnd& gameEnd = game.end;

// A cell of the program's game (CellAt of field/field.h for any other).
inline Cell& CellAt(int column, int row) {
    return CellAt(game.field, column, row);
}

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

// What game g leaves to the next one.
GameCarry TakeGameCarry(const Game& g);
// Puts carry into g's field and play state; StartGame does it first.
void PutGameCarry(Game& g, const GameCarry& carry);

// Metres below the top of the first stage; negative while dropping in.
int Depth(const Game& g);
// The time a game that ended before the goal is given (the rankings' and
// the replays' alike).
constexpr int NoGoalTime = 1000000;

// The check value of the field and the play state as the rules see them
// (FNV-1a over their lasting values): the passes' scratch marks and the
// drawing's join masks are left out, the stage message counts while shown.
// The bursts (a picture) and the end (what the frame loop said) are not in it.
uint32_t GameStateHash(const Game& g);

// FNV-1a over bytes, 32 bits, from FnvStart: the replays' check sum too.
constexpr uint32_t FnvStart = 2166136261u;
uint32_t FnvHash(uint32_t hash, const void* data, size_t size);
