#pragma once
// Whole seeded games without a window, shared by the whole-game test and the
// soak tool: a scripted random player (held directions, frequent dig
// presses) plays through the game loop's logic, and every frame is checked
// for what must always hold: the kinds and states a cell may have, the air
// meter's range, the player inside the shaft, and blocks going only by a
// dig, a match, a capsule taken or a new stage.

#include "game/game_loop.h"
#include "input/events.h"
#include "screens/game_screen.h"
#include "screens/name_entry.h"

#include "field/field.h"
#include "field/game_state.h"
#include "field/play_state.h"
#include "field/stage.h"
#include "frame/pacing.h"
#include "input/input.h"
#include "settings/settings.h"
#include "sound/effects.h"

#include "sound_spy.h"

#include <cstdint>
#include <cstring>
#include <random>
#include <sstream>
#include <string>

namespace wholegame {

// The field's draws, from a seed of the game's own; never rand()'s maximum,
// so a stage's colours stay below its colour count.
inline uint32_t fieldSeed = 1;
inline int FieldRandom() {
    fieldSeed = fieldSeed * 1103515245u + 12345u;
    return static_cast<int>((fieldSeed >> 1) % 2147483647u);
}

// A player that holds a direction for a while, mostly down, and in most of
// those spells presses dig in about every other frame it may; in the others
// it only walks, and so climbs onto what it pushes against.
struct RandomPlayer {
    static inline std::mt19937 rng;
    static inline int control = -1;
    static inline int framesLeft = 0;
    static inline bool digging = false;
    static inline bool digDown = false;

    static void Devices(const CInput*, InputDevices* devices) {
        memset(devices, 0, sizeof *devices);
        if (framesLeft-- <= 0) {
            static const int controls[] = {InputDown,  InputDown, InputDown,  InputDown, InputLeft,
                                           InputRight, InputLeft, InputRight, InputUp,   -1};
            control = controls[rng() % 10];
            framesLeft = 3 + static_cast<int>(rng() % 40);
            digging = rng() % 4 != 0;
        }
        if (control >= 0) HoldInput(devices, control);
        digDown = digging && !digDown && rng() % 3 != 0;
        if (digDown) HoldInput(devices, rng() % 4 ? InputB : InputX);
    }
};

struct Tally {
    long frames = 0;
    int games = 0, climbs = 0, stagesPassed = 0, goals = 0, lost = 0, capsules = 0, digs = 0, matches = 0;
    // Frames that ended a game while vanished blocks still waited to be removed.
    int endsWithVanished = 0;
};

inline int Blocks() {
    int n = 0;
    for (auto& column : field.cells)
        for (const Cell& cell : column) n += cell.kind != KindEmpty;
    return n;
}

inline bool Vanishing(const Cell& cell) {
    return cell.kind != KindEmpty && cell.state == StateVanishing;
}

inline int InState(int state) {
    int n = 0;
    for (auto& column : field.cells)
        for (const Cell& cell : column) n += cell.kind != KindEmpty && cell.state == state;
    return n;
}

// What must hold after every frame; empty when it does.
inline std::string Broken() {
    const PlayState& p = playState;
    std::ostringstream out;
    const int colours = stageParams[p.stage < StageCount ? p.stage : StageCount - 1].colours;
    for (int column = 0; column < FieldColumns; ++column) {
        for (int row = 0; row < FieldRows; ++row) {
            const Cell& cell = CellAt(column, row);
            const bool kindAllowed = (cell.kind >= 0 && cell.kind < colours) || cell.kind == KindCheckpoint ||
                                     cell.kind == KindHard || cell.kind == KindAirCapsule ||
                                     cell.kind == KindEmpty;
            const int s = cell.state;
            const bool stateAllowed = s == StateStill || s == StateFalling || s == StateShaking ||
                                      s == StateVanishing || s == StateLanded || s == StateVanished;
            if (!kindAllowed) out << "kind " << cell.kind << " at " << column << "," << row << "; ";
            if (!stateAllowed) out << "state " << s << " at " << column << "," << row << "; ";
            if (cell.kind == KindEmpty && s != StateStill)
                out << "empty cell in state " << s << " at " << column << "," << row << "; ";
            // The fifth hit breaks a hard block: it vanishes with its five hits.
            const bool going = s == StateVanishing || s == StateVanished;
            if (cell.kind == KindHard && (cell.hitCount < 0 || cell.hitCount > (going ? 5 : 4)))
                out << "hard block in state " << s << " with " << cell.hitCount << " hits; ";
        }
    }
    if (p.air < 0 || p.air > 100) out << "air " << p.air << "; ";
    if (p.playerX < 0 || p.playerX > 192) out << "playerX " << p.playerX << "; ";
    if (p.playerY < 0 || p.playerY / CellSize > 109 || (p.playerY + 12) / CellSize > 109)
        out << "playerY " << p.playerY << "; ";
    return out.str();
}

// Starts a seeded game. deepStage >= 0: the player is put near the bottom of
// that stage, in an open column, so that the checkpoints are soon in reach.
// Nothing is left from an earlier game (the play state and the cell fields a
// new stage keeps), so a game depends on its seed alone.
inline void StartSeededGame(uint32_t seed, int deepStage, CInput& input) {
    fieldSeed = seed;
    RandomPlayer::rng.seed(seed);
    RandomPlayer::framesLeft = 0;
    RandomPlayer::control = -1;
    RandomPlayer::digging = false;
    RandomPlayer::digDown = false;
    playState = PlayState{};
    for (auto& column : field.cells)
        for (Cell& cell : column) cell = Cell{};
    input = CInput{};
    for (int i = InputB; i < InputCount; ++i) input.oneShot[i] = 1;
    StartGame(game, TakeGameCarry(game));
    if (deepStage >= 0) {
        PlayState& p = playState;
        p.stage = deepStage;
        p.airWait = settings.airDecreaseWait - deepStage * settings.airDownSpeed;
        GenerateStage(field, deepStage);
        const int column = static_cast<int>(seed % FieldColumns);
        const int row = 85 + static_cast<int>(seed % 10);
        for (int r = 0; r <= row; ++r) CellAt(column, r).kind = KindEmpty;
        p.playerX = column * CellSize;
        p.playerY = row * CellSize;
        p.fallFrames = 0;
    }
}

// One frame of the game loop's logic, watched: what the frame starts from is
// noted, the frame runs, and what it left is judged against that.
class FrameWatch {
public:
    // Runs the frame; *goesOn gets StepGameFrame's result. Empty when every
    // rule held, else what broke.
    std::string Step(SoundSpy& spy, Tally& tally, int* goesOn) {
        const int blocksBefore = Blocks();
        const int vanishedBefore = InState(StateVanished);
        const int capsulesBefore = playState.capsulesTaken;
        const int stageBefore = playState.stage;
        const int gameOverBefore = playState.gameOver;
        const int climbingBefore = playState.climbing;
        for (int c = 0; c < FieldColumns; ++c)
            for (int r = 0; r < FieldRows; ++r) vanishingBefore_[c][r] = Vanishing(CellAt(c, r));
        spy.Clear();

        *goesOn = PlayGameFrame(game);
        AdvanceGameClock(gameClock);
        ++tally.frames;
        tally.climbs += playState.climbing && !climbingBefore;

        std::ostringstream out;
        out << Broken();
        const int taken = playState.capsulesTaken - capsulesBefore;
        if (taken < 0 || taken > 1) out << taken << " capsules taken in one frame; ";
        tally.capsules += taken;
        tally.digs += spy.Plays(digSound) + spy.Plays(hardHitSound);
        tally.matches += spy.Plays(vanishSound);
        if (playState.stage != stageBefore) {
            if (playState.stage != stageBefore + 1)
                out << "stage " << stageBefore << " to " << playState.stage << "; ";
            ++tally.stagesPassed;
            if (playState.goalReached) ++tally.goals;
            if (spy.Plays(checkpointSound) != 1) out << "a stage passed without its sound; ";
        } else {
            // The frame that ends a game returns before the player's step, so
            // blocks that have vanished wait there: nothing is removed then.
            const int removed = *goesOn ? vanishedBefore + taken : 0;
            if (!*goesOn && vanishedBefore > 0) ++tally.endsWithVanished;
            if (blocksBefore - Blocks() != removed)
                out << blocksBefore - Blocks() << " blocks went where " << removed << " could; ";
            int newlyVanishing = 0;
            for (int c = 0; c < FieldColumns; ++c)
                for (int r = 0; r < FieldRows; ++r)
                    newlyVanishing += Vanishing(CellAt(c, r)) && !vanishingBefore_[c][r];
            if (newlyVanishing > 0 &&
                spy.Plays(digSound) + spy.Plays(hardHitSound) + spy.Plays(vanishSound) == 0)
                out << newlyVanishing << " blocks began to vanish without a dig or a match; ";
        }
        if (gameOverBefore && playState.gameOver != 1) out << "a lost game came back; ";
        if (!*goesOn) tally.lost += playState.gameOver;
        return out.str();
    }

private:
    bool vanishingBefore_[FieldColumns][FieldRows];
};

// Makes the game loop's logic playable without a window: the random player
// on the input, the seeded draws for the field. Undone on destruction.
class Harness {
public:
    Harness() {
        ResetSettings();
        input_ = CInput{};
        for (int i = InputB; i < InputCount; ++i) input_.oneShot[i] = 1;
        inputState = &input_;
        inputReadDevices = RandomPlayer::Devices;
        randomSource = FieldRandom;
    }
    ~Harness() {
        inputReadDevices = ReadInputDevices;
        inputState = nullptr;
        randomSource = rand;
    }
    Harness(const Harness&) = delete;
    Harness& operator=(const Harness&) = delete;

    void Start(uint32_t seed, int deepStage) { StartSeededGame(seed, deepStage, input_); }

private:
    CInput input_{};
};

}  // namespace wholegame
