// Whole seeded games without a window: a scripted random player (held
// directions, frequent dig presses) plays through the game loop's logic, and
// every frame is checked for what must always hold: the kinds and states a
// cell may have, the air meter's range, the player inside the shaft, and
// blocks going only by a dig, a match, a capsule taken or a new stage.

#include "game/game_loop.h"

#include "field/field.h"
#include "field/stage.h"
#include "game/play_state.h"
#include "input/input.h"
#include "shell/pacing.h"
#include "shell/settings.h"
#include "sound/effects.h"

#include "field_fixture.h"
#include "sound_spy.h"

#include <cstdint>
#include <cstring>
#include <iostream>
#include <random>
#include <sstream>
#include <string>

#include <gtest/gtest.h>

namespace {

// The field's draws, from a seed of the test's own; never rand()'s maximum,
// so a stage's colours stay below its colour count.
uint32_t fieldSeed = 1;
int FieldRandom() {
    fieldSeed = fieldSeed * 1103515245u + 12345u;
    return static_cast<int>((fieldSeed >> 1) % 2147483647u);
}

// A player that holds a direction for a while, mostly down, and in most of
// those spells presses dig in about every other frame it may; in the others
// it only walks, and so climbs onto what it pushes against.
struct RandomPlayer {
    static inline std::mt19937 rng;
    static inline int key = 0;
    static inline int framesLeft = 0;
    static inline bool digging = false;
    static inline bool digDown = false;

    static void Devices(const CInput*, InputDevices* devices) {
        memset(devices, 0, sizeof *devices);
        if (framesLeft-- <= 0) {
            static const int keys[] = {SDLK_DOWN, SDLK_DOWN, SDLK_DOWN, SDLK_DOWN, SDLK_LEFT,
                                       SDLK_RIGHT, SDLK_LEFT, SDLK_RIGHT, SDLK_UP, 0};
            key = keys[rng() % 10];
            framesLeft = 3 + static_cast<int>(rng() % 40);
            digging = rng() % 4 != 0;
        }
        if (key) devices->keys[key] = 1;
        digDown = digging && !digDown && rng() % 3 != 0;
        if (digDown) devices->keys[rng() % 4 ? SDLK_SPACE : SDLK_RETURN] = 1;
    }
};

struct Tally {
    long frames = 0;
    int games = 0, climbs = 0, stagesPassed = 0, goals = 0, lost = 0, capsules = 0, digs = 0, matches = 0;
};

class WholeGames : public testing::Test {
protected:
    SoundSpy spy;
    CInput input{};
    Tally tally;

    void SetUp() override {
        ResetSettings();
        for (int i = InputB; i < InputCount; ++i) input.oneShot[i] = 1;
        inputState = &input;
        inputReadDevices = RandomPlayer::Devices;
        randomSource = FieldRandom;
    }
    void TearDown() override {
        inputReadDevices = ReadInputDevices;
        inputState = nullptr;
        randomSource = rand;
    }

    static int Blocks() {
        int n = 0;
        for (auto& column : field.cells)
            for (const Cell& cell : column) n += cell.kind != KindEmpty;
        return n;
    }

    static bool Vanishing(const Cell& cell) {
        return cell.kind != KindEmpty && cell.state == StateVanishing;
    }

    static int InState(int state) {
        int n = 0;
        for (auto& column : field.cells)
            for (const Cell& cell : column) n += cell.kind != KindEmpty && cell.state == state;
        return n;
    }

    // What must hold after every frame; empty when it does.
    static std::string Broken() {
        const PlayState& p = playState;
        std::ostringstream out;
        const int colours = stageParams[p.stage < StageCount ? p.stage : StageCount - 1].colours;
        for (int column = 0; column < FieldColumns; ++column) {
            for (int row = 0; row < FieldRows; ++row) {
                const Cell& cell = CellAt(column, row);
                const bool kindAllowed = (cell.kind >= 0 && cell.kind < colours) ||
                                         cell.kind == KindCheckpoint || cell.kind == KindHard ||
                                         cell.kind == KindAirCapsule || cell.kind == KindEmpty;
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

    void Report() const {
        std::cout << "games " << tally.games << ", frames " << tally.frames << ", climbs " << tally.climbs
                  << ", stages passed " << tally.stagesPassed << ", goals " << tally.goals << ", lost "
                  << tally.lost << ", capsules " << tally.capsules << ", digs " << tally.digs << ", matches "
                  << tally.matches << "\n";
    }

    // One game from StartGame until the game loop ends it, or frameLimit.
    // deepStage >= 0: the player is put near the bottom of that stage, in an
    // open column, so that the checkpoints are soon in reach.
    void Play(uint32_t seed, int deepStage, long frameLimit) {
        SCOPED_TRACE(testing::Message() << "seed " << seed << " deep stage " << deepStage);
        fieldSeed = seed;
        RandomPlayer::rng.seed(seed);
        RandomPlayer::framesLeft = 0;
        input = CInput{};
        for (int i = InputB; i < InputCount; ++i) input.oneShot[i] = 1;
        StartGame();
        if (deepStage >= 0) {
            PlayState& p = playState;
            p.stage = deepStage;
            p.airWait = settings.airDecreaseWait - deepStage * settings.airDownSpeed;
            GenerateStage(deepStage);
            const int column = static_cast<int>(seed % FieldColumns);
            const int row = 85 + static_cast<int>(seed % 10);
            for (int r = 0; r <= row; ++r) CellAt(column, r).kind = KindEmpty;
            p.playerX = column * CellSize;
            p.playerY = row * CellSize;
            p.fallFrames = 0;
        }
        ++tally.games;
        for (long frame = 0; frame < frameLimit; ++frame) {
            const int blocksBefore = Blocks();
            const int vanishedBefore = InState(StateVanished);
            const int capsulesBefore = playState.capsulesTaken;
            const int stageBefore = playState.stage;
            const int gameOverBefore = playState.gameOver;
            const int climbingBefore = playState.climbing;
            bool vanishingBefore[FieldColumns][FieldRows];
            for (int c = 0; c < FieldColumns; ++c)
                for (int r = 0; r < FieldRows; ++r) vanishingBefore[c][r] = Vanishing(CellAt(c, r));
            spy.Clear();

            const int goesOn = StepGameFrame();
            AdvanceGameClock(gameClock);
            ++tally.frames;
            tally.climbs += playState.climbing && !climbingBefore;

            const std::string broken = Broken();
            ASSERT_EQ(broken, "") << "frame " << frame;
            const int taken = playState.capsulesTaken - capsulesBefore;
            ASSERT_GE(taken, 0);
            ASSERT_LE(taken, 1) << "frame " << frame;
            tally.capsules += taken;
            tally.digs += spy.Plays(digSound) + spy.Plays(hardHitSound);
            tally.matches += spy.Plays(vanishSound);
            if (playState.stage != stageBefore) {
                ASSERT_EQ(playState.stage, stageBefore + 1);
                ++tally.stagesPassed;
                if (playState.goalReached) ++tally.goals;
                ASSERT_EQ(spy.Plays(checkpointSound), 1);
            } else {
                ASSERT_EQ(blocksBefore - Blocks(), vanishedBefore + taken) << "frame " << frame;
                int newlyVanishing = 0;
                for (int c = 0; c < FieldColumns; ++c)
                    for (int r = 0; r < FieldRows; ++r)
                        newlyVanishing += Vanishing(CellAt(c, r)) && !vanishingBefore[c][r];
                if (newlyVanishing > 0) {
                    ASSERT_GT(spy.Plays(digSound) + spy.Plays(hardHitSound) + spy.Plays(vanishSound), 0)
                        << newlyVanishing << " blocks began to vanish without a dig or a match, frame "
                        << frame;
                }
            }
            if (gameOverBefore) {
                ASSERT_EQ(playState.gameOver, 1);
            }
            if (!goesOn) {
                tally.lost += playState.gameOver;
                return;
            }
        }
    }
};

}  // namespace

// Each group of games in a test of its own, so that they run side by side.

TEST_F(WholeGames, FromTheTopOfTheFirstStage) {
    // Some with the air running down slowly, so that they get further.
    for (uint32_t seed : {11u, 12u, 13u, 14u, 15u}) {
        settings.airDecreaseWait = seed % 2 ? 50 : 400;
        Play(seed, -1, 1500);
        if (HasFatalFailure()) return;
    }
    Report();
    EXPECT_GT(tally.frames, 3000);
    EXPECT_GT(tally.digs, 100);
    EXPECT_GT(tally.matches, 0);
    EXPECT_GT(tally.climbs, 0);
}

TEST_F(WholeGames, NearTheBottomOfAStage) {
    for (uint32_t seed : {20u, 21u, 22u, 23u, 24u, 25u}) {
        Play(seed, static_cast<int>(seed % 10), 1000);
        if (HasFatalFailure()) return;
    }
    Report();
    EXPECT_GT(tally.frames, 3000);
    EXPECT_GE(tally.stagesPassed, 4);
    EXPECT_GE(tally.lost, 1);
    EXPECT_GT(tally.capsules, 0);
}

TEST_F(WholeGames, ThroughTheTenthCheckpointToTheGoal) {
    for (uint32_t seed : {39u, 49u, 59u}) {
        Play(seed, 9, 1500);
        if (HasFatalFailure()) return;
    }
    Report();
    EXPECT_GE(tally.goals, 1);
    EXPECT_GT(tally.frames, 900);
}
