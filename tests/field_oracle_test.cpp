// The game's field passes against their first, literal form (field_oracle.h):
// on random fields of every stage's mix, on the worst fields, and on every
// pass of every frame of whole seeded games. After each pass every field of
// every cell must be the same, and so must the sounds asked for and the
// player's air and score. The three visited marks are the passes' scratch
// and are left out.

#include "field_oracle.h"
#include "field/join_masks.h"

#include "field/breaking.h"
#include "field/field.h"
#include "field/game_state.h"
#include "field/play_state.h"
#include "field/stage.h"
#include "field/support.h"
#include "frame/pacing.h"
#include "game/game_loop.h"
#include "input/input.h"
#include "render/field_view.h"
#include "screens/game_screen.h"
#include "settings/settings.h"

#include "field_fixture.h"
#include "sound_spy.h"

#include <cstdint>
#include <cstring>
#include <random>
#include <sstream>
#include <string>

#include <gtest/gtest.h>

namespace {

// The first difference between two fields, or "" when they agree.
std::string Difference(const Field& want, const Field& got) {
    // The fields are of several widths, so each is read through a function.
    static const struct {
        const char* name;
        int (*read)(const Cell&);
    } fields[] = {
        {"state", [](const Cell& c) -> int { return c.state; }},
        {"kind", [](const Cell& c) -> int { return c.kind; }},
        {"offsetY", [](const Cell& c) -> int { return c.offsetY; }},
        {"shakeTimer", [](const Cell& c) -> int { return c.shakeTimer; }},
        {"hitCount", [](const Cell& c) -> int { return c.hitCount; }},
        {"joinMask", [](const Cell& c) -> int { return c.joinMask; }},
        {"vanishTimer", [](const Cell& c) -> int { return c.vanishTimer; }},
        {"removedByPlayer", [](const Cell& c) -> int { return c.removedByPlayer; }},
    };
    for (int column = 0; column < FieldColumns; ++column)
        for (int row = 0; row < FieldRows; ++row)
            for (const auto& f : fields) {
                const int a = f.read(want.cells[column][row]), b = f.read(got.cells[column][row]);
                if (a != b) {
                    std::ostringstream out;
                    out << f.name << " of cell " << column << "," << row << ": literal " << a << ", fast "
                        << b;
                    return out.str();
                }
            }
    return "";
}

bool SamePlayState(const PlayState& a, const PlayState& b) {
    return memcmp(&a, &b, sizeof a) == 0;
}

const char* PassName(int pass) {
    switch (pass) {
    case PassRemoveVanished: return "RemoveVanished";
    case PassCheckLandedGroups: return "CheckLandedGroups";
    case PassUpdateSupport: return "UpdateSupport";
    case PassUpdateCells: return "UpdateCells";
    default: return "DigCell";
    }
}

// Runs each pass a second time in its literal form from the same start and
// compares; the game then carries on with the fast pass's result.
struct Watch {
    static inline Field start, fast;
    static inline PlayState startPlay, fastPlay;
    static inline int soundsBefore = 0;
    static inline SoundSpy* spy = nullptr;
    static inline long compared = 0;
    static inline std::string failure;

    static void See(int pass, int column, int row, int done) {
        if (!done) {
            start = field;
            startPlay = playState;
            soundsBefore = spy->Total();
            return;
        }
        fast = field;
        fastPlay = playState;
        const int fastSounds = spy->Total() - soundsBefore;
        field = start;
        playState = startPlay;
        // The literal match pass counts on the literal RemoveVanished, run
        // just before it in every frame, to have cleared every mark.
        if (pass == PassCheckLandedGroups)
            for (auto& c : field.cells)
                for (Cell& cell : c) cell.searchMark = cell.applyMark = cell.settledMark = 0;
        fieldPassWatch = nullptr;
        const int before = spy->Total();
        switch (pass) {
        case PassRemoveVanished: oracle::RemoveVanished(); break;
        case PassCheckLandedGroups: oracle::CheckLandedGroups(); break;
        case PassUpdateSupport: oracle::UpdateSupport(); break;
        case PassUpdateCells: oracle::UpdateCells(); break;
        default: oracle::DigCell(column, row); break;
        }
        fieldPassWatch = See;
        const int literalSounds = spy->Total() - before;
        ++compared;
        if (failure.empty()) {
            std::string d = Difference(field, fast);
            if (d.empty() && literalSounds != fastSounds)
                d = "sounds: literal " + std::to_string(literalSounds) + ", fast " +
                    std::to_string(fastSounds);
            if (d.empty() && !SamePlayState(playState, fastPlay)) d = "the player's record differs";
            if (!d.empty()) failure = std::string(PassName(pass)) + ": " + d;
        }
        field = fast;
        playState = fastPlay;
    }
};

class FieldOracle : public testing::Test {
protected:
    SoundSpy spy;
    std::mt19937 rng{1};

    void SetUp() override {
        ResetSettings();
        playState = PlayState{};
        playState.air = 100;
        Watch::spy = &spy;
        Watch::failure.clear();
        Watch::compared = 0;
        fieldPassWatch = Watch::See;
    }

    int Random(int n) { return static_cast<int>(rng() % static_cast<uint32_t>(n)); }

    // A stage as generated, then stirred: holes, and every state and timer a
    // block can have, so that every branch of every pass is taken.
    void RandomField(int stage, int holes, int stirred) {
        srand(rng());
        GenerateStage(field, stage);
        for (auto& column : field.cells)
            for (Cell& cell : column) {
                if (cell.kind != KindEmpty && Random(100) < holes) cell.kind = KindEmpty;
                cell.removedByPlayer = Random(3) == 0;
                if (cell.kind == KindEmpty || Random(100) >= stirred) {
                    cell.shakeTimer = Random(4) ? 72 : Random(73);
                    continue;
                }
                static const int states[] = {StateStill,     StateFalling, StateShaking,
                                             StateVanishing, StateLanded,  StateVanished};
                cell.state = states[Random(6)];
                cell.shakeTimer = Random(3) ? Random(73) : 72;
                cell.vanishTimer = Random(21);
                cell.offsetY = 6 * Random(4);
                if (cell.kind == KindHard) cell.hitCount = Random(5);
            }
    }

    // A dig where the player step would allow one.
    void RandomDig() {
        for (int tries = 0; tries < 20; ++tries) {
            const int column = Random(FieldColumns), row = Random(FieldRows);
            const Cell& cell = CellAt(column, row);
            if (cell.kind == KindEmpty || cell.kind == KindCheckpoint || cell.state == StateFalling ||
                cell.state == StateVanishing)
                continue;
            DigCell(game, column, row);
            return;
        }
    }

    void Frame(bool dig) {
        RemoveVanished(field);
        CheckLandedGroups(field);
        if (dig) RandomDig();
        UpdateSupport(field);
        UpdateCells(field);
    }
};

}  // namespace

TEST_F(FieldOracle, RandomFieldsOfEveryStagesMix) {
    for (int stage = 0; stage < StageCount; ++stage) {
        SCOPED_TRACE(testing::Message() << "stage " << stage);
        for (int trial = 0; trial < 20; ++trial) {
            RandomField(stage, Random(60), Random(3) == 0 ? 0 : Random(100));
            for (int frame = 0; frame < 40; ++frame) {
                Frame(Random(4) == 0);
                ASSERT_EQ(Watch::failure, "") << "trial " << trial << " frame " << frame;
            }
        }
    }
    EXPECT_GT(Watch::compared, 11 * 20 * 40 * 4);
}

// In play the support pass follows RemoveVanished, so it never meets a
// vanished block; run straight on stirred fields it must still agree, since
// a vanished block joins a shaking group's measure and no other group.
TEST_F(FieldOracle, SupportPassOverVanishedBlocks) {
    for (int stage = 0; stage < StageCount; ++stage)
        for (int trial = 0; trial < 20; ++trial) {
            RandomField(stage, Random(40), 20 + Random(80));
            for (int frame = 0; frame < 10; ++frame) {
                UpdateSupport(field);
                UpdateCells(field);
                ASSERT_EQ(Watch::failure, "")
                    << "stage " << stage << " trial " << trial << " frame " << frame;
            }
        }
    EXPECT_EQ(Watch::compared, StageCount * 20 * 10 * 2);
}

// A new stage's blocks all rest with no hole under them, and the support
// pass settles such a field in one sweep; each change below (a hole, a block
// in motion, the bottom rows' own groups, old shake times) must come out as
// the group-by-group pass has it.
TEST_F(FieldOracle, FieldsJustMadeSettleAsEveryGroupWould) {
    enum Change { AsMade, OldShakeTimes, BottomRowsOfOneKind, HoleUnderABlock, ABlockInMotion, TopRowFilled };
    for (int stage = 0; stage < StageCount; ++stage)
        for (int change = AsMade; change <= TopRowFilled; ++change)
            for (int trial = 0; trial < 4; ++trial) {
                SCOPED_TRACE(testing::Message()
                             << "stage " << stage << " change " << change << " trial " << trial);
                srand(rng());
                GenerateStage(field, stage);
                const int column = Random(FieldColumns), row = 5 + Random(101);
                switch (change) {
                case OldShakeTimes:
                    for (auto& cells : field.cells)
                        for (Cell& cell : cells) cell.shakeTimer = Random(2) ? 72 : Random(73);
                    break;
                case BottomRowsOfOneKind:
                    for (int r = 104 + Random(3); r < FieldRows; ++r)
                        for (int c = 0; c < FieldColumns; ++c) CellAt(c, r).kind = KindColour1;
                    break;
                case HoleUnderABlock: CellAt(column, row).kind = KindEmpty; break;
                case ABlockInMotion:
                    CellAt(column, row).state = Random(2) ? StateLanded : StateShaking;
                    break;
                case TopRowFilled:
                    for (int c = 0; c < FieldColumns; ++c) CellAt(c, Random(2) ? 0 : 4).kind = KindColour2;
                    break;
                default: break;
                }
                // The game's order: the field is made within the player's step.
                NoteFieldMadeAnew();
                for (int frame = 0; frame < 3; ++frame) {
                    Frame(false);
                    ASSERT_EQ(Watch::failure, "") << "frame " << frame;
                }
            }
}

TEST_F(FieldOracle, JoinMasksOnRandomFields) {
    for (int stage = 0; stage < StageCount; ++stage)
        for (int trial = 0; trial < 20; ++trial) {
            RandomField(stage, Random(50), Random(100));
            Field start = field;
            oracle::UpdateJoinMasks();
            Field literal = field;
            field = start;
            UpdateJoinMasks(field);
            ASSERT_EQ(Difference(literal, field), "") << "stage " << stage << " trial " << trial;
        }
}

TEST_F(FieldOracle, FieldOfOneColourDugAtOnce) {
    ClearField();
    for (int column = 0; column < FieldColumns; ++column)
        for (int row = 1; row <= 105; ++row) CellAt(column, row).kind = KindColour2;
    DigCell(game, 4, 1);
    ASSERT_EQ(Watch::failure, "");
    for (int frame = 0; frame < 20; ++frame) {
        Frame(false);
        ASSERT_EQ(Watch::failure, "") << "frame " << frame;
    }
    EXPECT_EQ(CellAt(4, 50).kind, KindEmpty);
}

TEST_F(FieldOracle, LowerHalfEmptiedSoThe450BlocksAboveFallTogether) {
    for (int stage : {0, 4, 10}) {
        srand(stage + 3);
        GenerateStage(field, stage);
        for (int column = 0; column < FieldColumns; ++column)
            for (int row = 55; row < FieldRows; ++row) {
                CellAt(column, row).kind = KindEmpty;
                CellAt(column, row).removedByPlayer = row == 55 && column % 2;
            }
        for (int frame = 0; frame < 400; ++frame) {
            Frame(false);
            ASSERT_EQ(Watch::failure, "") << "stage " << stage << " frame " << frame;
        }
        int low = 0;
        for (int column = 0; column < FieldColumns; ++column)
            low += CellAt(column, 106).kind != KindEmpty;  // nothing below row 105 moves on
        EXPECT_GT(low, 0) << "the blocks came down to row 106";
    }
}

namespace {

// A player that holds a direction for a while, mostly down, and digs often.
struct Player {
    static inline std::mt19937 rng;
    static inline int control = -1, framesLeft = 0;
    static inline bool dig = false;
    static void Devices(const CInput*, InputDevices* devices) {
        memset(devices, 0, sizeof *devices);
        if (framesLeft-- <= 0) {
            static const int controls[] = {InputDown,  InputDown, InputDown, InputLeft,
                                           InputRight, InputUp,   -1};
            control = controls[rng() % 7];
            framesLeft = 2 + static_cast<int>(rng() % 30);
        }
        if (control >= 0) HoldInput(devices, control);
        dig = !dig && rng() % 3 != 0;
        if (dig) HoldInput(devices, InputB);
    }
};

uint32_t gameSeed = 1;
int GameRandom() {
    gameSeed = gameSeed * 1103515245u + 12345u;
    return static_cast<int>((gameSeed >> 1) % 2147483647u);
}

}  // namespace

TEST_F(FieldOracle, EveryPassOfWholeSeededGames) {
    CInput input{};
    for (int i = InputB; i < InputCount; ++i) input.oneShot[i] = 1;
    inputState = &input;
    inputReadDevices = Player::Devices;
    randomSource = GameRandom;
    long frames = 0;
    for (uint32_t seed = 1; seed <= 12; ++seed) {
        gameSeed = seed;
        Player::rng.seed(seed);
        Player::framesLeft = 0;
        settings.airDecreaseWait = 300;
        StartGame(game, TakeGameCarry(game));
        const int deep = static_cast<int>(seed) - 3;  // the first three from the top
        if (deep >= 0) {
            playState.stage = deep;
            GenerateStage(field, deep);
            const int column = static_cast<int>(seed % FieldColumns), row = 80 + static_cast<int>(seed % 15);
            for (int r = 0; r <= row; ++r) CellAt(column, r).kind = KindEmpty;
            playState.playerX = column * CellSize;
            playState.playerY = row * CellSize;
        }
        for (int frame = 0; frame < 700; ++frame, ++frames) {
            if (!PlayGameFrame(game)) break;
            AdvanceGameClock(gameClock);
            ASSERT_EQ(Watch::failure, "") << "seed " << seed << " frame " << frame;
        }
    }
    EXPECT_GT(frames, 5000);
    EXPECT_GT(Watch::compared, frames * 3);
}

// The join masks are worked out again only around what changed since the
// last time: over frames of moving fields (and fields replaced outright, as
// a new stage does) they must stay those of the literal pass over every cell.
TEST_F(FieldOracle, JoinMasksFrameAfterFrame) {
    fieldPassWatch = nullptr;
    for (int stage = 0; stage < StageCount; ++stage)
        for (int trial = 0; trial < 6; ++trial) {
            RandomField(stage, Random(50), Random(100));
            for (int frame = 0; frame < 40; ++frame) {
                Field start = field;
                oracle::UpdateJoinMasks();
                Field literal = field;
                field = start;
                UpdateJoinMasks(field);
                ASSERT_EQ(Difference(literal, field), "")
                    << "stage " << stage << " trial " << trial << " frame " << frame;
                Frame(Random(4) == 0);
                if (Random(10) == 0) CellAt(Random(FieldColumns), Random(FieldRows)).joinMask = Random(16);
            }
        }
}
