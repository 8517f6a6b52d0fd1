// Delvo's entry: the main sequence.

#include "game/game_loop.h"
#include "platform/comforts.h"
#include "platform/hardware.h"
#include "ranking/ranking.h"
#include "render/title.h"
#include "shell/settings.h"
#include "shell/startup.h"
#include "sound/music.h"

#include <cstdio>

namespace {

const char* const ScoreRankingPath = "./data/delvo.scr";
const char* const TimeRankingPath = "./data/delvotime.scr";

}  // namespace

int main() {
    // In a terminal each of the game's lines shows when it is printed.
    if (platformComforts.lineBufferedOutput) setvbuf(stdout, nullptr, _IOLBF, 0);
    LoadSettings();
    StartUp();
    LoadAssets();
    LoadRanking(scoreRanking, ScoreRankingPath);
    LoadRanking(timeRanking, TimeRankingPath);
    // The clock is raised only once every file has been read.
    SetCpuClock(settings.cpuClock);
    SetVolume(settings.generalVolume);
    const int volumeAtStart = settings.generalVolume;
    // A close request from the window leaves by the same road, so the
    // rankings are saved whichever way the player goes.
    while (!quitRequested && RunTitleScreen() != TitleLeave) {
        StartGame();
        RunGame();
    }
    SaveRanking(scoreRanking, ScoreRankingPath);
    SaveRanking(timeRanking, TimeRankingPath);
    KeepChangedVolume(volumeAtStart);
    ShutDown();
    return 0;
}
