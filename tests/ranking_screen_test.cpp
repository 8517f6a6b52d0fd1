// The ranking screen: the twenty lines as formatted when it opens, where they
// are drawn, and the slide between the two pages.

#include "screens/ranking_screen.h"

#include "assets/slots.h"

#include <string>
#include <vector>

#include "ranking_screens_fixture.h"

using rankingtest::PushCloseRequest;
using rankingtest::Script;

namespace {

// A page picture whose every column has a colour of its own, so that one
// pixel of the frame tells where the page was drawn. Blue tells the page.
SDL_Surface* MakePage(int blue) {
    SDL_Surface* page = MakeSurface24(ScreenWidth, ScreenHeight);
    for (int x = 0; x < ScreenWidth; ++x) {
        SDL_Rect column = {static_cast<Sint16>(x), 0, 1, ScreenHeight};
        SDL_FillRect(page, &column, SDL_MapRGB(page->format, (x % 32) * 8, (x / 32) * 4, blue));
    }
    return page;
}

constexpr int ScorePageBlue = 64, TimePageBlue = 128;

class RankingScreenTest : public rankingtest::ScreenLoopTest {
protected:
    void LoadPages() {
        charaBitmaps = CBmpsInit(256);
        ASSERT_NE(charaBitmaps, nullptr);
        charaBitmaps->surfaces[ScorePageSlot] = MakePage(ScorePageBlue);
        charaBitmaps->surfaces[TimePageSlot] = MakePage(TimePageBlue);
    }
    // The page offset x of the frame last drawn, read from its left column.
    static int PageOffset() {
        Rgb c = PixelAt(screen_back, 0, 230);
        int column = c.r / 8 + (c.g / 4) * 32;
        if (c.b == ScorePageBlue) return -column;
        if (c.b == TimePageBlue) return -ScreenWidth - column;
        return 9999;
    }
    static int Run() {
        testing::internal::CaptureStdout();
        int result = RunRankingScreen();
        testing::internal::GetCapturedStdout();
        return result;
    }
};

std::string Padded(const char* line, size_t cells) {
    std::string text = line;
    text.resize(cells, ' ');
    return text;
}

TEST(RankingLines, FormatBothTablesAsTheScreenShowsThem) {
    scoreRanking = defaultRanking;
    timeRanking = defaultRanking;
    strcpy(scoreRanking.names[1], "A");
    scoreRanking.depths[1] = -6;
    scoreRanking.scores[1] = 12345;
    strcpy(timeRanking.names[2], "A B");
    timeRanking.times[2] = NoGoalTime;  // the minutes widen beyond two digits
    timeRanking.scores[2] = 12345;
    timeRanking.times[3] = 599999;
    timeRanking.times[4] = 0;
    RankingLines lines;
    FormatRankingLines(lines);
    EXPECT_STREQ(lines.score[0], " VOX  100     1000");
    EXPECT_STREQ(lines.score[1], "   A   -6   123450");
    EXPECT_STREQ(lines.score[9], " WEL   10      100");
    EXPECT_STREQ(lines.time[0], " VOX    1000 16'40'00");
    EXPECT_STREQ(lines.time[2], " A B  123450 166'40'00");
    EXPECT_STREQ(lines.time[3], " RLT     700 99'59'99");
    EXPECT_STREQ(lines.time[4], " EBU     600 00'00'00");
}

TEST(RankingLines, SlideTakesThirtyTwoFramesEachWay) {
    std::vector<int> xs;
    int x = 0;
    for (int frame = 0; frame < 35; ++frame) xs.push_back(x = SlideRankingPage(x, 1));
    for (int frame = 0; frame < 32; ++frame) EXPECT_EQ(xs[frame], -10 * (frame + 1));
    EXPECT_EQ(xs[34], -320);
    xs.clear();
    for (int frame = 0; frame < 35; ++frame) xs.push_back(x = SlideRankingPage(x, 0));
    for (int frame = 0; frame < 32; ++frame) EXPECT_EQ(xs[frame], -310 + 10 * frame);
    EXPECT_EQ(xs[34], 0);
}

TEST_F(RankingScreenTest, PagesSlideWithLeftAndRightAndBLeaves) {
    LoadPages();
    // Reads 1..40 hold right, 41..80 left, 81..84 right again, 85..88 both,
    // 89 presses B. Read n sees frame n - 1.
    std::vector<int> xs;
    Script::onRead = [&](int read) {
        if (read > 1) xs.push_back(PageOffset());
        Script::held = read <= 40   ? std::set<int>{SDLK_RIGHT}
                       : read <= 80 ? std::set<int>{SDLK_LEFT}
                       : read <= 84 ? std::set<int>{SDLK_RIGHT}
                       : read <= 88 ? std::set<int>{SDLK_LEFT, SDLK_RIGHT}
                                    : std::set<int>{SDLK_SPACE};
    };
    EXPECT_EQ(Run(), 1);
    ASSERT_EQ(xs.size(), 88u);
    std::vector<int> expected;
    for (int frame = 1; frame <= 40; ++frame) expected.push_back(std::max(-320, -10 * frame));
    for (int frame = 1; frame <= 40; ++frame) expected.push_back(std::min(0, -320 + 10 * frame));
    for (int frame = 1; frame <= 4; ++frame) expected.push_back(-10 * frame);
    for (int frame = 1; frame <= 4; ++frame) expected.push_back(-40 + 10 * frame);  // both held: back
    EXPECT_EQ(xs, expected);
    EXPECT_EQ(quitRequested, 0);
}

TEST_F(RankingScreenTest, ShowsTheTablesAsTheyWereWhenItOpened) {
    LoadFont();
    timeRanking.times[9] = NoGoalTime;
    RankingLines opened;
    FormatRankingLines(opened);
    std::vector<std::string> scoreShown, timeShown;
    std::string scoreHeader, timeHeader;
    Script::onRead = [&](int read) {
        if (read == 2) {
            // The tables change while the screen is open; it goes on showing the old lines.
            strcpy(scoreRanking.names[0], "ZZZ");
            scoreRanking.scores[0] = 99999;
            strcpy(timeRanking.names[9], "ZZZ");
        }
        if (read == 3) {
            scoreHeader = TextAt(65, 60, 18);
            for (int i = 0; i < RankingRows; ++i) scoreShown.push_back(TextAt(65, 75 + 12 * i, 24));
        }
        if (read == 40) {
            timeHeader = TextAt(65, 60, 19);
            for (int i = 0; i < RankingRows; ++i) timeShown.push_back(TextAt(65, 75 + 12 * i, 24));
        }
        ClearBack();
        Script::held = read < 5    ? std::set<int>{}
                       : read < 40 ? std::set<int>{SDLK_RIGHT}
                                   : std::set<int>{SDLK_SPACE};
    };
    EXPECT_EQ(Run(), 1);
    EXPECT_EQ(scoreHeader, "NAME DEPTH   SCORE");
    EXPECT_EQ(timeHeader, "NAME   SCORE   TIME");
    ASSERT_EQ(scoreShown.size(), 10u);
    ASSERT_EQ(timeShown.size(), 10u);
    for (int i = 0; i < RankingRows; ++i) {
        SCOPED_TRACE(i);
        EXPECT_EQ(scoreShown[i], Padded(opened.score[i], 24));
        EXPECT_EQ(timeShown[i], Padded(opened.time[i], 24));
    }
    EXPECT_EQ(scoreShown[0], Padded(" VOX  100     1000", 24));
    EXPECT_EQ(timeShown[9], Padded(" WEL     100 166'40'00", 24));
}

TEST_F(RankingScreenTest, LeavesOnSpaceAndOnTheDesktopAlsoOnBackspaceAndEscape) {
    struct Case {
        int key;
        bool leavesOnDesktop, leavesOnHandheld;
    } cases[] = {
        {SDLK_SPACE, true, true},    {SDLK_BACKSPACE, true, false},  // A on the handheld: not a way out there
        {SDLK_ESCAPE, true, false},                                  // START's key on the desktop
        {SDLK_RETURN, false, false}, {SDLK_RIGHT, false, false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.key);
        // Read 2 holds the key; read 3, if it comes, Space.
        Script::reads = 0;
        Script::onRead = [&](int read) {
            Script::held = read == 2   ? std::set<int>{c.key}
                           : read == 3 ? std::set<int>{SDLK_SPACE}
                                       : std::set<int>{};
        };
        EXPECT_EQ(Run(), 1);
        const bool leaves = DesktopBuild ? c.leavesOnDesktop : c.leavesOnHandheld;
        EXPECT_EQ(Script::reads, leaves ? 2 : 3);
    }
}

TEST_F(RankingScreenTest, TheRowJustEnteredStandsOut) {
    LoadPages();
    // The mark's colour as the screen holds it.
    SDL_Surface* swatch = CreateWorkSurface(1, 1);
    SDL_FillRect(swatch, nullptr, SDL_MapRGB(swatch->format, 150, 62, 20));
    const Rgb mark = PixelAt(swatch, 0, 0);
    SDL_FreeSurface(swatch);
    // Above the text of each row, where no glyph ever draws: the mark or the page.
    auto rowMarked = [](int pageX, int row, Rgb want) {
        return PixelAt(screen_back, pageX + 70, 75 + 12 * row - 2) == want;
    };
    // The name entry marks the rows it stored: row 3 of the scores, none of the times.
    MarkNewRankingRows(3, RankingSpareRow);
    EXPECT_EQ(markedScoreRow, 3);
    EXPECT_EQ(markedTimeRow, -1);
    std::vector<bool> scoreRows, timeRows;
    Script::onRead = [&](int read) {
        if (read == 2)
            for (int row = 0; row < RankingRows; ++row) scoreRows.push_back(rowMarked(0, row, mark));
        Script::held = read < 40   ? std::set<int>{}
                       : read < 80 ? std::set<int>{SDLK_RIGHT}
                                   : std::set<int>{SDLK_SPACE};
        if (read == 80)
            for (int row = 0; row < RankingRows; ++row) timeRows.push_back(rowMarked(0, row, mark));
    };
    EXPECT_EQ(Run(), 1);
    std::vector<bool> expected(RankingRows, false);
    if (DesktopBuild) expected[3] = true;
    EXPECT_EQ(scoreRows, expected);
    EXPECT_EQ(timeRows, std::vector<bool>(RankingRows, false));

    // A later entry that reaches only the time table: its row there, none here.
    MarkNewRankingRows(RankingSpareRow, 0);
    EXPECT_EQ(markedScoreRow, -1);
    EXPECT_EQ(markedTimeRow, 0);
    MarkNewRankingRows(-1, -1);
}

TEST_F(RankingScreenTest, CloseRequestLeavesAtOnce) {
    // The handheld has no window, so its event pump ignores the request and
    // the screen would wait for ever.
    if (!DesktopBuild) GTEST_SKIP() << "the handheld ignores window close requests";
    Script::onRead = [](int read) {
        if (read == 2) PushCloseRequest();
    };
    EXPECT_EQ(Run(), 1);
    EXPECT_EQ(quitRequested, 1);
    EXPECT_EQ(Script::reads, 2);
}

}  // namespace
