// The name entry: what the keys make of the initials, the cursor's pace and
// its ends, the result line, and the whole screen loop with the window's
// close button.

#include "screens/name_entry.h"

#include "input/events.h"
#include "screens/ranking_screen.h"

#include <string>
#include <vector>

#include "ranking_screens_fixture.h"

using rankingtest::PushCloseRequest;
using rankingtest::Script;

namespace {

constexpr int IndexOfA = 10;

class NameEntryTest : public rankingtest::ScreenLoopTest {
protected:
    void SetUp() override {
        ScreenLoopTest::SetUp();
        // A goal with the best time and the best score: it reaches row 0 of both tables.
        ASSERT_EQ(PlaceResult(900, 1000, 50000), 0);
        ASSERT_EQ(nameEntry.scoreRow, 0);
        ASSERT_EQ(nameEntry.timeRow, 0);
    }

    // One frame with these keys down; what StepNameEntry returned.
    static int Frame(std::set<int> keys) {
        Script::held = std::move(keys);
        return StepNameEntry();
    }
    // Frames with nothing down, long enough for any pending cursor move.
    static void Idle() {
        for (int i = 0; i < 4; ++i) Frame({});
    }

    // Plays a script: a letter or digit is added with the cursor put on it,
    // '-' presses delete. Every press is let go before the next.
    static void Type(const std::string& keys) {
        for (char k : keys) {
            if (k == '-') {
                Frame({SDLK_BACKSPACE});
            } else {
                nameEntry.charCursor = static_cast<int>(strchr(NameCharacters, k) - NameCharacters);
                Frame({SDLK_SPACE});
            }
            Idle();
        }
    }
};

TEST_F(NameEntryTest, KeysMakeTheInitialsAndConfirmingStoresThemInBothRows) {
    struct {
        const char* keys;
        const char* shown;   // entryName before confirming
        const char* stored;  // what both rows hold afterwards
    } cases[] = {
        {"", "___", "N.R"},                                                       // confirmed at once
        {"A", "A__", "A__"},      {"ABC", "ABC", "ABC"}, {"ABCD", "ABC", "ABC"},  // a fourth add does nothing
        {"AB-", "A _", "A _"},   // delete leaves a blank before the third placeholder
        {"AB-C", "AC_", "AC_"},  // and the next add overwrites the blank
        {"-", " __", " __"},     // delete with nothing entered blanks the first placeholder
        {"ABC---", "   ", "   "}, {"--Z", "Z__", "Z__"},
    };
    for (auto& c : cases) {
        SCOPED_TRACE(c.keys);
        scoreRanking = defaultRanking;
        timeRanking = defaultRanking;
        ASSERT_EQ(PlaceResult(900, 1000, 50000), 0);
        Type(c.keys);
        EXPECT_STREQ(nameEntry.entryName, c.shown);
        EXPECT_LE(nameEntry.entryLength, 3);
        EXPECT_EQ(Frame({SDLK_RETURN}), 1);
        EXPECT_STREQ(scoreRanking.names[0], c.stored);
        EXPECT_STREQ(timeRanking.names[0], c.stored);
        // The rest of the tables is as the result placed it.
        EXPECT_STREQ(scoreRanking.names[1], "VOX");
        EXPECT_STREQ(timeRanking.names[1], "VOX");
    }
}

TEST_F(NameEntryTest, AResultInOneTableGetsItsNameThereToo) {
    // A goal with the best time and the lowest score: only the time table shows it.
    scoreRanking = defaultRanking;
    timeRanking = defaultRanking;
    ASSERT_EQ(PlaceResult(1, 1000, 90000), 0);
    ASSERT_EQ(nameEntry.scoreRow, 10);
    Type("QZ");
    EXPECT_EQ(Frame({SDLK_RETURN}), 1);
    EXPECT_STREQ(timeRanking.names[0], "QZ_");
    EXPECT_STREQ(scoreRanking.names[10], "QZ_");  // the spare row: neither shown nor saved
    for (int row = 0; row < RankingRows; ++row)
        EXPECT_STREQ(scoreRanking.names[row], defaultRanking.names[row]);
}

TEST_F(NameEntryTest, HeldButtonsAddAndDeleteOncePerPress) {
    // Also when the input reports a held button every frame: the latches alone keep it to one.
    for (int oneShot : {1, 0}) {
        SCOPED_TRACE(oneShot);
        input.oneShot[InputB] = input.oneShot[InputA] = oneShot;
        scoreRanking = defaultRanking;
        timeRanking = defaultRanking;
        ASSERT_EQ(PlaceResult(900, 1000, 50000), 0);
        nameEntry.charCursor = IndexOfA;
        for (int i = 0; i < 30; ++i) Frame({SDLK_SPACE});
        EXPECT_STREQ(nameEntry.entryName, "A__");
        Frame({});
        Frame({SDLK_SPACE});
        EXPECT_STREQ(nameEntry.entryName, "AA_");
        Frame({});
        for (int i = 0; i < 30; ++i) Frame({SDLK_BACKSPACE});
        EXPECT_STREQ(nameEntry.entryName, "A _");
        EXPECT_EQ(nameEntry.entryLength, 1);
        Frame({});
    }
}

TEST_F(NameEntryTest, CursorMovesEveryFourthFrameAndStopsAtBothEnds) {
    // Held right: one character every four frames, the press's own frame
    // counted. On the desktop a held arrow moves once, then waits a quarter
    // of a second (15 frames at 60) before it repeats, like a keyboard.
    std::vector<int> cursor;
    for (int i = 0; i < 24; ++i) {
        Frame({SDLK_RIGHT});
        cursor.push_back(nameEntry.charCursor);
    }
    const std::vector<int> handheld = {0, 0, 0, 1, 1, 1, 1, 2, 2, 2, 2, 3,
                                       3, 3, 3, 4, 4, 4, 4, 5, 5, 5, 5, 6};
    const std::vector<int> desktop = {0, 0, 0, 1, 1, 1, 1, 1, 1, 1, 1, 1, 1, 1, 1, 1, 1, 1, 2, 2, 2, 2, 3, 3};
    EXPECT_EQ(cursor, DesktopBuild ? desktop : handheld);
    Idle();
    nameEntry.charCursor = 2;

    // Held left from 2: back to 0, and no further however long it is held.
    for (int i = 0; i < 40; ++i) Frame({SDLK_LEFT});
    EXPECT_EQ(nameEntry.charCursor, 0);
    EXPECT_EQ(nameEntry.cursorStep, 0);

    // Held right to the end: the full stop, 63, and no further.
    for (int i = 0; i < 4 * 70; ++i) Frame({SDLK_RIGHT});
    EXPECT_EQ(nameEntry.charCursor, 63);
    EXPECT_EQ(NameCharacters[nameEntry.charCursor], '.');
    Idle();
    EXPECT_EQ(nameEntry.charCursor, 63);

    // Both held: left wins.
    for (int i = 0; i < 4; ++i) Frame({SDLK_LEFT, SDLK_RIGHT});
    EXPECT_EQ(nameEntry.charCursor, 62);
}

TEST_F(NameEntryTest, HoldDelayAtAHugeFrameRateStillWaits) {
    // 250 ms at DEFAULT_FPS 8589935 is more frames than an int holds; the
    // product overflowed, and a held arrow repeated at once.
    if (!DesktopBuild) GTEST_SKIP() << "the handheld has no hold delay";
    settings.defaultFps = 8589935;
    for (int i = 0; i < 24; ++i) Frame({SDLK_RIGHT});
    EXPECT_EQ(nameEntry.charCursor, 1);
}

TEST_F(NameEntryTest, KeysAreNotReadWhileTheCursorMoves) {
    nameEntry.charCursor = IndexOfA;
    Frame({SDLK_RIGHT});
    // Pressed and let go before the move is made: never seen.
    Frame({SDLK_SPACE});
    Frame({SDLK_RETURN});
    Frame({});
    EXPECT_EQ(nameEntry.charCursor, IndexOfA + 1);
    EXPECT_STREQ(nameEntry.entryName, "___");
    // The next frame reads the keys again.
    Frame({SDLK_SPACE});
    EXPECT_STREQ(nameEntry.entryName, "B__");
}

TEST_F(NameEntryTest, TypedCharactersGoInAtOnce) {
    AddTypedKey('Q');  // typed during the game: not for the name
    OpenNameEntry();
    struct {
        const char* typed;
        const char* name;
        char underCursor;  // the strip shows the last character taken
    } steps[] = {
        {"d", "d__", 'd'},
        {"E7", "dE7", '7'},
        {"x", "dE7", 'x'},  // chosen, but a fourth adds nothing, as B would
    };
    for (auto& step : steps) {
        SCOPED_TRACE(step.typed);
        for (const char* c = step.typed; *c; ++c) AddTypedKey(*c);
        Frame({});
        EXPECT_STREQ(nameEntry.entryName, step.name);
        EXPECT_EQ(NameCharacters[nameEntry.charCursor], step.underCursor);
    }
    Frame({SDLK_BACKSPACE});
    Frame({});
    EXPECT_STREQ(nameEntry.entryName, "dE ");
    // Only the strip's characters; a blank is Space's, which adds the one under the cursor.
    for (int key : {int('+'), int('_'), int('*'), int(' '), int('~'), TypedEscape}) AddTypedKey(key);
    Frame({});
    EXPECT_STREQ(nameEntry.entryName, "dE ");
    AddTypedKey('.');
    Frame({});
    EXPECT_STREQ(nameEntry.entryName, "dE.");
    EXPECT_EQ(Frame({SDLK_RETURN}), 1);
    EXPECT_STREQ(scoreRanking.names[0], "dE.");
    EXPECT_EQ(TakeTypedKey(), -1);
    // The rows it went into stand out on the ranking screen from now on.
    EXPECT_EQ(markedScoreRow, 0);
    EXPECT_EQ(markedTimeRow, 0);
}

TEST_F(NameEntryTest, ATypedCharacterOvertakesAPendingMove) {
    OpenNameEntry();
    Frame({});
    Frame({SDLK_RIGHT});
    AddTypedKey('K');
    Frame({});
    Idle();
    EXPECT_STREQ(nameEntry.entryName, "K__");
    EXPECT_EQ(NameCharacters[nameEntry.charCursor], 'K');
}

TEST_F(NameEntryTest, ATapOfAnArrowMovesOneCharacter) {
    // 100 ms, six frames: once on the desktop (twice on the handheld, which
    // moves every fourth frame while the pad is held).
    OpenNameEntry();
    Frame({});
    for (int i = 0; i < 6; ++i) Frame({SDLK_RIGHT});
    Idle();
    EXPECT_EQ(nameEntry.charCursor, DesktopBuild ? 1 : 2);
    for (int i = 0; i < 6; ++i) Frame({SDLK_LEFT});
    Idle();
    EXPECT_EQ(nameEntry.charCursor, 0);
}

TEST_F(NameEntryTest, KeysHeldAsTheEntryOpensWaitUntilLetGo) {
    // Space held from the last dig, Right and Return too: on the desktop none
    // of them counts until it has been let go and pressed again.
    OpenNameEntry();
    for (int i = 0; i < 20; ++i) Frame({SDLK_SPACE, SDLK_RIGHT});
    if (!DesktopBuild) {
        EXPECT_STREQ(nameEntry.entryName, "0__");  // the handheld adds at once, as it always did
        return;
    }
    EXPECT_STREQ(nameEntry.entryName, "___");
    EXPECT_EQ(nameEntry.charCursor, 0);
    Frame({SDLK_RIGHT});  // Space let go; Right still held
    Frame({SDLK_SPACE, SDLK_RIGHT});
    Idle();
    EXPECT_STREQ(nameEntry.entryName, "0__");
    EXPECT_EQ(nameEntry.charCursor, 0);
    Frame({SDLK_RIGHT});
    Idle();
    EXPECT_EQ(nameEntry.charCursor, 1);

    OpenNameEntry();
    EXPECT_EQ(Frame({SDLK_RETURN}), 0);
    EXPECT_EQ(Frame({SDLK_RETURN}), 0);
    Frame({});
    EXPECT_EQ(Frame({SDLK_RETURN}), 1);
}

TEST(NameEntryLine, ShowsTheTimeOnlyForAGoal) {
    struct {
        const char* name;
        int depth, score, time;
        const char* entered;
        const char* line;
    } cases[] = {
        {"goal", 1000, 1234, 12345, "___", " ___ 1000    12340  02'03'45"},
        {"goal over an hour", 1000, 7, 754321, "AB_", " AB_ 1000       70  125'43'21"},
        {"game over", 345, 56, NoGoalTime, "___", " ___  345      560  --'--'--"},
        {"game over above the shaft", -6, 0, NoGoalTime, "A _", " A _   -6       00  --'--'--"},
    };
    for (auto& c : cases) {
        SCOPED_TRACE(c.name);
        nameEntry.entryDepth = c.depth;
        nameEntry.entryScore = c.score;
        nameEntry.entryTime = c.time;
        strcpy(nameEntry.entryName, c.entered);
        char line[64];
        FormatResultLine(line, sizeof line);
        EXPECT_STREQ(line, c.line);
    }
}

TEST_F(NameEntryTest, ScreenShowsTheResultAndTheStripThenStoresTheName) {
    LoadFont();
    std::string resultLine, header, underCursor;
    Script::onRead = [&](int read) {
        // Read 1 comes before anything is drawn; later reads see the frame before.
        if (read == 3) {
            resultLine = TextAt(35, 87, 28);
            header = TextAt(35, 75, 24);
            underCursor = TextAt(155, 152, 1);
        }
        ClearBack();
        if (read == 1) nameEntry.charCursor = IndexOfA + 2;
        Script::held = read == 2   ? std::set<int>{SDLK_SPACE}
                       : read == 4 ? std::set<int>{SDLK_RETURN}
                                   : std::set<int>{};
    };
    testing::internal::CaptureStdout();
    EXPECT_EQ(RunNameEntry(), 1);
    testing::internal::GetCapturedStdout();
    EXPECT_EQ(resultLine, " C__ 1000     9000  08'20'00");
    EXPECT_EQ(header, "NAME DEPTH   SCORE  TIME");
    EXPECT_EQ(underCursor, "C");
    EXPECT_STREQ(scoreRanking.names[0], "C__");
    EXPECT_STREQ(timeRanking.names[0], "C__");
}

TEST_F(NameEntryTest, CloseRequestEndsTheScreenAtOnce) {
    // The handheld has no window, so its event pump ignores the request and
    // the screen would wait for ever.
    if (!DesktopBuild) GTEST_SKIP() << "the handheld ignores window close requests";
    Script::onRead = [](int read) {
        Script::held = read == 1 ? std::set<int>{SDLK_SPACE} : std::set<int>{};
        if (read == 3) PushCloseRequest();
    };
    testing::internal::CaptureStdout();
    EXPECT_EQ(RunNameEntry(), 1);
    testing::internal::GetCapturedStdout();
    EXPECT_EQ(quitRequested, 1);
    EXPECT_EQ(Script::reads, 3);
    // Nothing was confirmed: the rows still hold the placeholder.
    EXPECT_STREQ(scoreRanking.names[0], "___");
}

}  // namespace
