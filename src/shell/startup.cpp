#include "shell/startup.h"

#include "assets/bitmaps.h"
#include "assets/font.h"
#include "assets/slots.h"
#include "field/stage.h"
#include "frame/pacing.h"
#include "input/input.h"
#include "platform/comforts.h"
#include "platform/display.h"
#include "platform/hardware.h"
#include "platform/storage.h"
#include "platform/surface_memory.h"
#include "render/backdrop.h"
#include "render/field_view.h"
#include "settings/settings.h"
#include "sound/effects.h"
#include "sound/music.h"

#include <cstdio>
#include <cstdlib>
#include <ctime>

#include <SDL.h>

const char* const PlayerListName = "player.txt";

namespace {

void FreeSurface(SDL_Surface*& surface) {
    if (surface) SDL_FreeSurface(surface);
    surface = nullptr;
}

void FreeSet(CBmps*& set) {
    CBmpsFree(set);
    set = nullptr;
}

}  // namespace

void StartUp() {
    CheckFrameRateSetting();

    const TvOut out = DetectTvOut();
    ApplyTvOutOffsets(out.mode, &settings.tvOffsetX, &settings.tvOffsetY);

    SeedRandom(static_cast<unsigned>(time(nullptr)));

    // Both are read when SDL starts its parts, so they come first.
    PreparePads();
    PrepareWindowScaling(settings.windowScale, settings.windowFullscreen);
    if (settings.fullscreen) {
        printf("Init screen_front CScreenInitDefaultHW\n");
        screen_front = CScreenInitDefaultHW(out.width, out.height);
    } else {
        printf("Init screen_front CScreenInitDefault\n");
        screen_front = CScreenInitDefault(out.width, out.height);
    }
    if (settings.windowFullscreen) EnterFullScreen();

    printf("Init screen_back SDL_HWSURFACE\n");
    if (drawIntoDisplay)
        screen_back = CreateSurfaceOnDisplay(screen_front, settings.tvOffsetX, settings.tvOffsetY);
    if (!screen_back) screen_back = CreateWorkSurface(ScreenWidth, ScreenHeight);
    screen_saved = CreateWorkSurface(ScreenWidth, ScreenHeight);
    screen_black = CreateWorkSurface(ScreenWidth, ScreenHeight);
    if (screen_black) SDL_FillRect(screen_black, nullptr, SDL_MapRGB(screen_black->format, 0, 0, 0));
    fieldBackground = CreateWorkSurface(FieldBackgroundWidth, FieldBackgroundHeight);

    blockBitmaps = CBmpsInit(256);
    pauseBitmaps = CBmpsInit(1);
    charaBitmaps = CBmpsInit(256);
    otherBitmaps = CBmpsInit(256);
    playerBitmaps = CBmpsInit(256);

    font = CffontInit("./data/bmp/engrave8.bmp", 8, 8, 255, 0, 255);

    volumeShowLength = static_cast<unsigned char>(platformComforts.volumeShowFrames);
    InitSound();
    LoadSoundEffects();
    LoadMusicList();

    InitInput();
}

namespace {

// SDL maps each picture onto its target on the first blit, allocating; that
// is done here for every picture a frame draws, so that no frame allocates.
// The keyed pictures' runs are found here too, once they are final.
void PrepareFrameBlits() {
    for (CBmps* set : {pauseBitmaps, blockBitmaps, charaBitmaps, otherBitmaps, playerBitmaps}) {
        CBmpsMakeRuns(set);
        for (int i = 0; set && i < set->nums; i++) PrepareBlit(set->surfaces[i], screen_back);
    }
    if (font) PrepareBlit(font->surface, screen_back);
    // screen_black is only ever blitted with some alpha below 255; its
    // mapping is made so, since a change of the alpha flag makes it again.
    if (screen_black) SDL_SetAlpha(screen_black, SDL_SRCALPHA, 128);
    for (SDL_Surface* surface : {fieldBackground, screen_saved, screen_black})
        PrepareBlit(surface, screen_back);
    PrepareBlit(screen_back, screen_front);
    MakeBlockTileBank();
}

}  // namespace

void LoadAssets() {
    CBmpsLoadNext(pauseBitmaps, "./data/bmp/pause.bmp");

    CBmpsLoadFromFile(blockBitmaps, "./data/bmp/blockbg.txt", settings.bitmapsDir);
    CBmpsLoadFromFile(charaBitmaps, "./data/bmp/charabg.txt", settings.bitmapsDir);
    CBmpsLoadFromFile(otherBitmaps, "./data/bmp/otherbg.txt", settings.bitmapsDir);

    // The settings leave room for the list name after the player directory.
    char playerList[SettingsPathMax + 1 + 16];
    snprintf(playerList, sizeof playerList, "%s%s", settings.playerDir, PlayerListName);
    CBmpsLoadFromFile(playerBitmaps, playerList, settings.playerDir);

    // Only the hardware surface gets the bitmaps in its own format.
    if (settings.fullscreen) {
        CBmpsConvert(pauseBitmaps);
        CBmpsConvert(blockBitmaps);
        CBmpsConvert(charaBitmaps);
        CBmpsConvert(otherBitmaps);
        CBmpsConvert(playerBitmaps);
    }

    titleBackdrop = TitleBackdrop{0, 0, charaBitmaps ? charaBitmaps->surfaces[TitleTileSlot] : nullptr};

    for (int y = 0; y <= 240; y += ShaftStripHeight)
        CBmpsDraw(charaBitmaps, fieldBackground, ShaftStripSlot, 0, y);
    PrepareFrameBlits();
}

void KeepChangedVolume(int volumeAtStart) {
    if (!platformComforts.keepChangedVolume || settings.generalVolume == volumeAtStart) return;
    SaveVolumeSetting(SettingsPath, settings.generalVolume);
    KeepFile(SettingsPath);
}

void ShutDown() {
    FreeSet(pauseBitmaps);
    DropBlockTileBank();
    FreeSet(blockBitmaps);
    FreeSet(charaBitmaps);
    FreeSet(otherBitmaps);
    FreeSet(playerBitmaps);

    CffontFree(font);
    font = nullptr;

    FreeSurface(screen_front);
    pictureOffsetX = 0;
    pictureOffsetY = 0;
    FreeSurface(screen_saved);
    FreeSurface(screen_back);
    FreeSurface(screen_black);
    FreeSurface(fieldBackground);

    FreeMusicList();
    FreeSoundEffects();
    CloseSoundLibrary();

    // The joystick must be closed while SDL still runs.
    FreeInput();

    SDL_Quit();

    ReturnToMenu();
}
