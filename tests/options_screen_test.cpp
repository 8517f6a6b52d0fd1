/*
 * Steps the options rows with ChangeOption and checks the outcome as the text FormatOption writes,
 * as fields of the global settings and as lines in an ini file. The first test walks one table in
 * order; the second keeps a copy of the settings, changes some and lets SaveChangedOptions compare
 * the two. The settings outlive a test, so both tests reset them at the start and at the end.
 */
#include "screens/options_screen.h"

#include <filesystem>
#include <fstream>
#include <iterator>
#include <string>

#include <gtest/gtest.h>

#include "platform/comforts.h"
#include "screens/title_screen.h"
#include "settings/settings.h"
#include "temp_dir.h"

namespace {

std::string Row(int row) {
    char text[48];
    FormatOption(row, text, sizeof text);
    return text;
}

}  // namespace

TEST(Options, EachRowChangesItsSettingAtOnceWithinItsRange) {
    ResetSettings();
    SetTitleGameMode(TitleModeRanked);
    struct Case {
        int row, step, times;
        const char* shown;
    };
    // Nothing is reset between cases, so a row goes on from where its last case left it. Volume is
    // held at its ends: nine steps up from 80 stop at 100, thirty down stop at 0. Assist and
    // window scale wrap: two steps up from assist 2 pass 3 and reach OFF, and four down from x3
    // end at x8.
    const Case cases[] = {
        {OptionVolume, 1, 1, "VOLUME      80%"},
        {OptionVolume, 1, 9, "VOLUME     100%"},
        {OptionVolume, -1, 30, "VOLUME       0%"},
        {OptionShowFps, 1, 1, "SHOW FPS   YES"},
        {OptionShowFps, -1, 1, "SHOW FPS   NO"},
        {OptionAttract, 1, 1, "DEMO       NO"},
        {OptionAssist, 1, 2, "ASSIST     2 (NOT RANKED)"},
        {OptionAssist, 1, 2, "ASSIST     OFF"},
        {OptionAssist, -1, 1, "ASSIST     3 (NOT RANKED)"},
        {OptionWindowScale, 1, 3, "WINDOW     x3 (NEXT START)"},
        {OptionWindowScale, -1, 4, "WINDOW     x8 (NEXT START)"},
        {OptionFullScreen, 1, 1, "FULL SCREEN YES (NEXT START)"},
        {OptionBack, 1, 1, "BACK"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.shown);
        for (int i = 0; i < c.times; ++i) ChangeOption(c.row, c.step);
        EXPECT_EQ(Row(c.row), c.shown);
    }
    // The assist row is the title's own choice of what START plays.
    EXPECT_EQ(TitleGameModeNow(), 3);
    EXPECT_EQ(settings.generalVolume, 0);
    EXPECT_EQ(settings.showFps, 0);
    EXPECT_EQ(settings.attractMode, 0);
    SetTitleGameMode(TitleModeRanked);
    // The window rows are the desktop's only.
    EXPECT_EQ(OptionShown(OptionWindowScale), platformComforts.windowed);
    EXPECT_EQ(OptionShown(OptionVolume), 1);
    ResetSettings();
}

TEST(Options, LeavingWritesOnlyTheKeysChanged) {
    TempDir dir;
    const std::string path =
        dir.Write("delvo.ini", "# mine\nSHOW_FPS NO\nGENERAL_VOLUME 75\nATTRACT_MODE YES\n");
    ResetSettings();
    // The copy must be taken before the first change, as it is what SaveChangedOptions measures
    // changes against.
    const Settings atOpen = settings;
    ChangeOption(OptionShowFps, 1);
    ChangeOption(OptionAttract, 1);
    ChangeOption(OptionAttract, 1);  // and back: unchanged
    ChangeOption(OptionWindowScale, 1);
    EXPECT_EQ(SaveChangedOptions(atOpen, path.c_str()), 0);
    std::ifstream in(path, std::ios::binary);
    const std::string after((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
    // SHOW_FPS is rewritten in its place and WINDOW_SCALE, which the file lacked, goes at the end.
    EXPECT_EQ(after, "# mine\nSHOW_FPS YES\nGENERAL_VOLUME 75\nATTRACT_MODE YES\nWINDOW_SCALE 1\n");
    // Nothing changed: no file is made.
    ResetSettings();
    const std::string untouched = dir.File("none.ini");
    EXPECT_EQ(SaveChangedOptions(settings, untouched.c_str()), 0);
    EXPECT_FALSE(std::filesystem::exists(untouched));
    ResetSettings();
}
