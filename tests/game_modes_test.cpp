/*
 * Checks how the game modes alter a game: slower air loss for assisted play, a start at a later
 * stage for practice, and the title choice that selects between them. The functions under test
 * work on shared globals such as field and playState, so a result is copied before the next game
 * overwrites it. Practice starts are compared with games run from the same seed, because the
 * random draws shape the field. The title test ends by choosing mode 0, so its last choice does
 * not carry into later tests.
 */
#include "game/game_modes.h"

#include <climits>
#include <cstring>

#include <gtest/gtest.h>

#include "field/field.h"
#include "field/game_state.h"
#include "field/play_state.h"
#include "field/stage.h"
#include "game/air_and_score.h"
#include "game/game_loop.h"
#include "ranking/statistics.h"
#include "screens/game_screen.h"
#include "screens/title_screen.h"
#include "settings/settings.h"

TEST(Assist, EachStepSlowsTheAirAndItsSpeedUp) {
    struct Case {
        int step, wait, downSpeed, expectedWait, expectedDownSpeed;
    };
    // The rows fit wait + wait * step / 2 and downSpeed * (3 - step) / 3, with step held to 0..3:
    // step 2 turns 50 and 3 into 100 and 1, and step 9 acts as 3. A wait of INT_MAX must stay
    // there instead of overflowing.
    const Case cases[] = {
        {0, 50, 3, 50, 3},  {1, 50, 3, 75, 2},  {2, 50, 3, 100, 1},          {3, 50, 3, 125, 0},
        {9, 50, 3, 125, 0}, {-1, 50, 3, 50, 3}, {3, INT_MAX, 3, INT_MAX, 0}, {2, 50, -6, 100, -2},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.step);
        Settings s{};
        s.airDecreaseWait = c.wait;
        s.airDownSpeed = c.downSpeed;
        s.climbWait = 7;
        AssistSettings(s, c.step);
        EXPECT_EQ(s.airDecreaseWait, c.expectedWait);
        EXPECT_EQ(s.airDownSpeed, c.expectedDownSpeed);
        EXPECT_EQ(s.climbWait, 7);  // nothing else
    }
}

TEST(Practice, AGameFromAStageStartsAsOneArrivingThere) {
    ResetSettings();
    for (int stage = 1; stage <= 9; ++stage) {
        SCOPED_TRACE(stage);
        // A real game that passed the checkpoints up to this stage.
        SeedRandom(7);
        StartGame(game, TakeGameCarry(game));
        for (int i = 0; i < stage; ++i) PassStage(game);
        const PlayState arrived = playState;
        // The practice game, and the same stage generated from the same draws.
        SeedRandom(7);
        StartGame(game, TakeGameCarry(game));
        StartAtStage(game, stage);
        // Copied because field is generated again below for the bytewise comparison.
        const Field practice = field;
        const PlayState p = playState;
        EXPECT_EQ(p.stage, arrived.stage);
        EXPECT_EQ(p.airWait, arrived.airWait);
        EXPECT_EQ(p.playerY, arrived.playerY);
        EXPECT_EQ(p.fallFrames, arrived.fallFrames);
        EXPECT_EQ(p.air, 100);
        EXPECT_EQ(p.score, 0);
        EXPECT_EQ(p.goalReached, 0);
        EXPECT_EQ(Depth(game), stage * 100 - 6);
        SeedRandom(7);
        StartGame(game, TakeGameCarry(game));
        GenerateStage(field, stage);
        EXPECT_EQ(memcmp(&field.cells, &practice.cells, sizeof field.cells), 0);
    }
    // Stage 0 and stages past the last leave the plain start.
    SeedRandom(7);
    StartGame(game, TakeGameCarry(game));
    const PlayState start = playState;
    // No restart between the calls, so each one must leave the stage and height as it found them.
    for (int stage : {0, 10, -1}) {
        StartAtStage(game, stage);
        EXPECT_EQ(playState.stage, start.stage);
        EXPECT_EQ(playState.playerY, start.playerY);
    }
}

TEST(TitleModes, EachModeSetsTheGamesKindAssistAndStage) {
    struct Case {
        int mode, kind, assist, stage;
        const char* line;
    };
    // Practice modes run on from TitleModeFirstPractice: an offset of 8 means stage 9, shown as
    // 900m.
    const Case cases[] = {
        {0, PlayRanked, 0, 0, "RANKED GAME"},
        {2, PlayAssisted, 2, 0, "ASSIST 2"},
        {TitleModeFirstPractice, PlayPractice, 0, 1, "PRACTICE FROM 100m"},
        {TitleModeFirstPractice + 8, PlayPractice, 0, 9, "PRACTICE FROM 900m"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.mode);
        ChooseTitleMode(c.mode);
        EXPECT_EQ(gamePlayKind, c.kind);
        EXPECT_EQ(gameAssistStep, c.assist);
        EXPECT_EQ(gameStartStage, c.stage);
        char line[48];
        FormatTitleMode(c.mode, line, sizeof line);
        EXPECT_STREQ(line, c.line);
    }
    ChooseTitleMode(0);
}
