// Delvo's entry: the main sequence.

#include "field/game_state.h"
#include "game/game_loop.h"
#include "input/events.h"
#include "platform/comforts.h"
#include "platform/display.h"
#include "platform/file_places.h"
#include "platform/hardware.h"
#include "platform/storage.h"
#include "ranking/ranking_files.h"
#include "replay/replay.h"
#include "screens/game_screen.h"
#include "screens/name_entry.h"
#include "screens/replay_watch.h"
#include "screens/title_screen.h"
#include "settings/settings.h"
#include "shell/startup.h"
#include "sound/music.h"

#include <cstdio>
#include <cstring>

int main(int argc, char** argv) {
    // Every file's place, from the run folder or from an installed copy.
    StartFilePlaces(argc, argv);
    // In a terminal each of the game's lines shows when it is printed.
    if (platformComforts.lineBufferedOutput) setvbuf(stdout, nullptr, _IOLBF, 0);
    // Engineers' check of recorded games: headless, no window, no files written.
    if (argc >= 2 && strcmp(argv[1], "--verify") == 0) {
        if (argc == 2) {
            fprintf(stderr, "usage: delvo --verify FILE...\n");
            return 2;
        }
        return VerifyReplayFiles(argc - 2, argv + 2);
    }
    PreparePlayerFolders(filePlaces);
    LoadSettings();
    StartUp();
    // Unseen, the game could not be left through its title: it says so and ends.
    if (DisplayMissing()) {
        fprintf(stderr, "ERROR:no display to show the game on at StartUp()\n");
        ShutDown();
        return 1;
    }
    LoadAssets();
    // A replay file watched in the window; the rankings are left alone.
    if (argc >= 3 && strcmp(argv[1], "--replay") == 0) {
        SetVolume(settings.generalVolume);
        const int result = PlayReplayFile(argv[2]);
        ShutDown();
        return result;
    }
    LoadRankingFiles();
    LoadStatisticsFile();
    // The clock is raised only once every file has been read.
    SetCpuClock(settings.cpuClock);
    SetVolume(settings.generalVolume);
    const int volumeAtStart = settings.generalVolume;
    replayRecording = 1;
    // A close request from the window leaves by the same road, so the
    // rankings are saved whichever way the player goes.
    while (!quitRequested && RunTitleScreen() != TitleLeave) {
        StartChosenGame();
        RunGame();
        // A page may be closed at any moment: there a result entered is saved at once.
        if (SavesEachResult() && !quitRequested) SaveRankingFiles();
    }
    // A hang-up or terminate signal now waits until every file is written.
    HoldEndingSignals();
    SaveRankingFiles();
    KeepChangedVolume(volumeAtStart);
    ReleaseEndingSignals();
    ShutDown();
    return 0;
}
