#include "test_state.h"

#include <SDL.h>
#include <mikmod.h>
#include <unistd.h>

#include <cstdio>
#include <cstdlib>
#include <string>

#include "assets/bitmaps.h"
#include "assets/font.h"
#include "field/field.h"
#include "field/game_state.h"
#include "field/play_state.h"
#include "field/stage.h"
#include "field/start_area.h"
#include "field/support.h"
#include "frame/pacing.h"
#include "game/game_loop.h"
#include "input/controls.h"
#include "input/events.h"
#include "input/input.h"
#include "platform/display.h"
#include "platform/file_places.h"
#include "ranking/ranking.h"
#include "ranking/ranking_replays.h"
#include "ranking/results.h"
#include "ranking/statistics.h"
#include "render/backdrop.h"
#include "render/field_view.h"
#include "render/hud.h"
#include "replay/replay.h"
#include "screens/game_screen.h"
#include "screens/ranking_screen.h"
#include "screens/replay_watch.h"
#include "screens/title_screen.h"
#include "settings/settings.h"
#include "sound/effects.h"
#include "sound/music.h"

namespace {

// Environment variables for SDL that the display and pad code and the tests set.
const char* const SdlVariables[] = {"SDL12COMPAT_USE_GAME_CONTROLLERS",
                                    "SDL12COMPAT_WINDOW_SCALING",
                                    "SDL12COMPAT_SCALE_METHOD",
                                    "SDL_JOYSTICK_ALLOW_BACKGROUND_EVENTS",
                                    "SDL_VIDEODRIVER",
                                    "SDL_AUDIODRIVER"};
constexpr int SdlVariableCount = sizeof SdlVariables / sizeof SdlVariables[0];

// What the program starts with where a definition says so, and what the
// environment held: taken at the first reset, before any test has run.
struct StartUpState {
    // These initialisers copy the live globals, so the object holds whatever they contained at the
    // moment it was constructed.
    FramePacer pacer = framePacer;
    GameClock clock = gameClock;
    PacerTime (*clockSource)() = pacerClock;
    void (*idle)(uint32_t) = pacerIdle;
    int lagLimit = pacerLagLimitFrames;
    void (*devices)(const CInput*, InputDevices*) = inputReadDevices;
    int (*events)(int*, int*) = eventSource;
    int (*random)() = randomSource;
    int effects = effectVolume;
    unsigned char showLength = volumeShowLength;
    UBYTE musicVolume = md_musicvolume;
    // Kept beside the value because a variable that is set but empty differs from one that is not
    // set, and the string alone could not tell them apart.
    bool sdlSet[SdlVariableCount] = {};
    std::string sdlValue[SdlVariableCount];
    std::string folder;

    StartUpState() {
        for (int i = 0; i < SdlVariableCount; ++i) {
            const char* value = getenv(SdlVariables[i]);
            sdlSet[i] = value != nullptr;
            // Copied into a string, since the memory getenv points to may change with a later
            // setenv.
            if (value) sdlValue[i] = value;
        }
        // With a null buffer getcwd allocates the result itself, hence the free. If it fails,
        // folder stays empty and ResetEnvironment leaves the working folder alone.
        char* here = getcwd(nullptr, 0);
        if (here) folder = here;
        free(here);
    }
};

// A local static is built on the first call and then kept. At namespace scope it could be built
// before the globals of other source files that it copies.
const StartUpState& StartUp() {
    static const StartUpState state;
    return state;
}

// A replay left playing or recording still holds the seams it replaced.
void EndReplaySession() {
    inputState = nullptr;  // what it pointed at may be gone with its fixture
    if (ReplayPlaying()) ReplayPlaybackEnds();
    ReplayGameEnds(game, ReplayEndClosed);
    replayRecording = 0;
    lastReplay = Replay{};
    lastReplayKept = 0;
    replayFrameObserver = nullptr;
    watchSign = nullptr;
}

void ResetField() {
    game = Game{};
    fieldPassWatch = nullptr;
}

// Restored from the snapshot, not from fresh objects, so a test's own clock or idle function does
// not reach the next test.
void ResetPacer(const StartUpState& s) {
    framePacer = s.pacer;
    gameClock = s.clock;
    pacerClock = s.clockSource;
    pacerIdle = s.idle;
    pacerLagLimitFrames = s.lagLimit;
}

void ResetInputAndEvents(const StartUpState& s) {
    inputState = nullptr;
    inputReadDevices = s.devices;
    eventSource = s.events;
    ClearTypedKeys();
    quitRequested = 0;
}

void ResetRankings() {
    scoreRanking = RankingTable{};
    timeRanking = RankingTable{};
    rankingBeforeReplace = nullptr;
    ForgetPendingRankingReplays();
    nameEntry = NameEntryState{};
    markedScoreRow = -1;
    markedTimeRow = -1;
    ResetStatistics(statistics);
    // As after a first game: the pages' own tests open them.
    statistics.howToPlaySeen = 1;
    statisticsBeforeReplace = nullptr;
    gameResultsKept = 1;
    gamePlayKind = PlayRanked;
    gameStartStage = 0;
}

void ResetSound(const StartUpState& s) {
    soundEffectListener = nullptr;
    alsaDeviceFolder = "/dev/snd";
    for (int id = FirstEffectId; id <= LastEffectId; ++id) *EffectSlot(id) = nullptr;
    FreeMusicList();
    currentModule = nullptr;
    effectVolume = s.effects;
    volumeShowFrames = 0;
    volumeShowLength = s.showLength;
    md_musicvolume = s.musicVolume;
}

// Forgotten, not freed: see the header.
void ForgetSurfacesAndAssets() {
    for (SDL_Surface** surface :
         {&screen_front, &screen_back, &screen_saved, &screen_black, &fieldBackground})
        *surface = nullptr;
    // Where a full screen put the picture goes with the display.
    pictureOffsetX = pictureOffsetY = 0;
    for (CBmps** set : {&blockBitmaps, &charaBitmaps, &otherBitmaps, &playerBitmaps, &pauseBitmaps})
        *set = nullptr;
    font = nullptr;
    DropBlockTileBank();
    ForgetShownPanel();
    titleBackdrop = TitleBackdrop{0, 0, nullptr};
    // What START plays: the ranked game until the options choose an assist.
    SetTitleGameMode(TitleModeRanked);
    // SDL's own state, the event queue with it, goes with the library.
    if (SDL_WasInit(SDL_INIT_EVERYTHING)) SDL_Quit();
}

// A variable that was absent at the start is removed, not set to an empty string, which SDL could
// read as a value.
void ResetEnvironment(const StartUpState& s) {
    for (int i = 0; i < SdlVariableCount; ++i) {
        if (s.sdlSet[i])
            setenv(SdlVariables[i], s.sdlValue[i].c_str(), 1);
        else
            unsetenv(SdlVariables[i]);
    }
    // A test may have left the process in another folder. A failed return is printed, and the
    // reset still completes.
    if (!s.folder.empty() && chdir(s.folder.c_str()) != 0) perror("back to the start-up folder");
}

}  // namespace

void ResetTestState() {
    const StartUpState& s = StartUp();
    EndReplaySession();
    ResetField();
    ResetPacer(s);
    ResetInputAndEvents(s);
    ResetSettings();
    ResetControls();
    randomSource = s.random;
    SeedRandom(1);  // rand() as the C library starts it, no draws made
    ResetRankings();
    ResetSound(s);
    ForgetSurfacesAndAssets();
    ResetEnvironment(s);
    filePlaces = FilePlaces{0, "", "", "", ""};
}
