#include "sound/music.h"

#include "platform/read_file.h"
#include "settings/settings.h"

#include <cstdlib>
#include <cstring>

#include <mikmod.h>

char* titleModule = nullptr;
char* hiscoreModule = nullptr;
char* gameModule = nullptr;
MODULE* currentModule = nullptr;
int effectVolume = 192;
unsigned char volumeShowFrames = 0;
unsigned char volumeShowLength = 30;
const char* alsaDeviceFolder = "/dev/snd";

namespace {

// Under this the mixer cannot finish a tick of a fast module (at 0 it never
// returns), so such a SAMPLE_RATE falls back to the default.
constexpr int MinMixRate = 4000;
constexpr int DefaultMixRate = 44100;
// Far beyond any module of the game's; a bigger file is not read at all.
constexpr long long ModuleMaxBytes = 16LL << 20;

char** ModuleSlot(const char* key) {
    if (strcmp(key, "title") == 0) return &titleModule;
    if (strcmp(key, "hiscore") == 0) return &hiscoreModule;
    if (strcmp(key, "game") == 0) return &gameModule;
    return nullptr;
}

// What has been linked into libmikmod's lists so far; more than any build registers.
constexpr int RegisteredMax = 16;
const void* registered[RegisteredMax];
int registeredCount = 0;

// True the first time an entry is seen (and there is room to remember it).
bool FirstRegistration(const void* entry) {
    for (int i = 0; i < registeredCount; ++i)
        if (registered[i] == entry) return false;
    if (registeredCount == RegisteredMax) return false;
    registered[registeredCount++] = entry;
    return true;
}

}  // namespace

void RegisterSoundDriver(MDRIVER* driver) {
    if (driver && FirstRegistration(driver)) MikMod_RegisterDriver(driver);
}

void RegisterModuleLoader(MLOADER* loader) {
    if (loader && FirstRegistration(loader)) MikMod_RegisterLoader(loader);
}

int StartSoundLibrary(int device, const char* driverParams) {
    int rate = settings.sampleRate & 0xFFFF;
    if (rate < MinMixRate) rate = DefaultMixRate;
    md_mode = DMODE_16BITS | DMODE_STEREO | DMODE_SOFT_SNDFX | DMODE_SOFT_MUSIC;
    md_mixfreq = static_cast<UWORD>(rate);
    md_device = static_cast<UWORD>(device);
    int result = 0;
    if (MikMod_Init(driverParams)) {
        // After a failed start libmikmod is left half set up and crashes in the
        // first load; started again on its no-sound driver every call works.
        RegisterSoundDriver(&drv_nos);
        md_mode = DMODE_16BITS | DMODE_STEREO | DMODE_SOFT_SNDFX | DMODE_SOFT_MUSIC;
        md_device = static_cast<UWORD>(MikMod_DriverFromAlias("nosound"));
        MikMod_Init("");
        result = -1;
    }
    MikMod_SetNumVoices(-1, EffectVoices);
    MikMod_EnableOutput();
    return result;
}

int ReadListLine(FILE* file, char* line, int size) {
    bool skipping = false;
    while (fgets(line, size, file)) {
        size_t length = strlen(line);
        bool ended = (length > 0 && line[length - 1] == '\n') || feof(file);
        if (length > 0 && line[length - 1] == '\n') --length;
        if (length > 0 && line[length - 1] == '\r') --length;
        if (skipping || length > static_cast<size_t>(ListLineMax)) {
            // Part of a line too long for the list: drop it to its end.
            skipping = !ended;
            continue;
        }
        if (!ended) {
            skipping = true;
            continue;
        }
        return 1;
    }
    return 0;
}

int LoadMusicListFrom(const char* path) {
    FILE* file = OpenFileForReading(path, TextFileMaxBytes);
    if (!file) return -1;
    char line[ListLineMax + 3];
    while (ReadListLine(file, line, sizeof line)) {
        char key[ListLineMax + 1], name[ListLineMax + 1];
        if (sscanf(line, "%255s %255s", key, name) != 2) continue;
        char** slot = ModuleSlot(key);
        if (!slot) continue;
        char* copy = strdup(name);
        if (!copy) continue;
        free(*slot);
        *slot = copy;
    }
    fclose(file);
    return 0;
}

void LoadMusicList() {
    LoadMusicListFrom("./data/mod/mod.txt");
}

int LoadMusicFrom(const char* folder, const char* name) {
    // A module stopped by the volume buttons is freed as well as a playing one.
    if (Player_Active() || currentModule) StopMusic();
    if (!name) return -1;
    char path[SoundPathMax + 1];
    int length = snprintf(path, sizeof path, "%s%s", folder, name);
    if (length < 0 || length > SoundPathMax) return -1;
    // Read from a file opened here, so that only a regular one is read.
    FILE* file = OpenFileForReading(path, ModuleMaxBytes);
    if (!file) return -1;
    currentModule = Player_LoadFP(file, 32, 0);
    fclose(file);
    return currentModule ? 0 : -1;
}

void LoadMusic(const char* name) {
    LoadMusicFrom("./data/mod/", name);
}

void StartMusic() {
    if (!currentModule) {
        puts("impossible to read module");
        return;
    }
    currentModule->wrap = 1;
    puts("Start playing the module");
    Player_Start(currentModule);
}

void StopMusic() {
    Player_Stop();
    if (currentModule) Player_Free(currentModule);
    currentModule = nullptr;
}

void UpdateMusic() {
    // The mixer is fed only from here, so effects are heard only while a module plays.
    if (Player_Active()) MikMod_Update();
}

void SetVolume(int volume) {
    unsigned percent = static_cast<unsigned char>(volume);
    md_musicvolume = static_cast<UBYTE>(percent * 128 / 100);
    effectVolume = static_cast<int>(percent * 256 / 100);
}

void ApplyVolumeButtons(int up, int down) {
    int volume = settings.generalVolume;
    if (up) {
        if (volume > 99) {
            volumeShowFrames = volumeShowLength;
            return;
        }
        volume += 5;
        if (volume > 100) {
            volume = 100;
        } else if (volume == 5 && !Player_Active() && currentModule) {
            // Back from silence: the module the volume-down step stopped plays on.
            Player_Start(currentModule);
        }
    } else if (down) {
        if (volume <= 0) {
            volumeShowFrames = volumeShowLength;
            return;
        }
        volume -= 5;
        if (volume < 0) {
            volume = 0;
            if (Player_Active()) Player_Stop();
        }
    } else {
        return;
    }
    settings.generalVolume = static_cast<signed char>(volume);
    SetVolume(settings.generalVolume);
    volumeShowFrames = volumeShowLength;
}

int MusicPlaying() {
    return Player_Active() ? 1 : 0;
}

void FreeMusicList() {
    free(titleModule);
    free(hiscoreModule);
    free(gameModule);
    titleModule = hiscoreModule = gameModule = nullptr;
}
