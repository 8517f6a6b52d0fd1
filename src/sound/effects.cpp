#include "sound/effects.h"

#include "sound/music.h"

#include <cctype>
#include <cerrno>
#include <cstdio>
#include <cstdlib>

#include <mikmod.h>

SAMPLE* menuSound = nullptr;
SAMPLE* airSound = nullptr;
SAMPLE* digSound = nullptr;
SAMPLE* vanishSound = nullptr;
SAMPLE* gameOverSound = nullptr;
SAMPLE* lowAirSound = nullptr;
SAMPLE* bumpSound = nullptr;
SAMPLE* checkpointSound = nullptr;
SAMPLE* hardHitSound = nullptr;

SAMPLE** EffectSlot(int id) {
    static SAMPLE** const slots[LastEffectId - FirstEffectId + 1] = {
        &menuSound,   &airSound,  &digSound,        &vanishSound,  &gameOverSound,
        &lowAirSound, &bumpSound, &checkpointSound, &hardHitSound,
    };
    if (id < FirstEffectId || id > LastEffectId) return nullptr;
    return slots[id - FirstEffectId];
}

int LoadSoundEffectsFrom(const char* listPath, const char* folder) {
    FILE* file = fopen(listPath, "r");
    if (!file) return -1;
    char line[ListLineMax + 3];
    while (ReadListLine(file, line, sizeof line)) {
        // An id, then a file name after it; anything else is not an entry.
        char* end = nullptr;
        errno = 0;
        long id = strtol(line, &end, 10);
        if (end == line || errno == ERANGE || id < FirstEffectId || id > LastEffectId) continue;
        char name[ListLineMax + 1];
        if (sscanf(end, "%255s", name) != 1) continue;
        SAMPLE** slot = EffectSlot(static_cast<int>(id));
        char path[SoundPathMax + 1];
        int length = snprintf(path, sizeof path, "%s%s", folder, name);
        if (length < 0 || length > SoundPathMax) continue;
        SAMPLE* sample = Sample_Load(path);
        if (*slot) Sample_Free(*slot);
        *slot = sample;
    }
    fclose(file);
    return 0;
}

void LoadSoundEffects() {
    LoadSoundEffectsFrom("./data/wav/wav.txt", "./data/wav/");
}

void (*soundEffectListener)(SAMPLE* sample) = nullptr;

void PlaySoundEffect(SAMPLE* sample) {
    if (soundEffectListener) {
        soundEffectListener(sample);
        return;
    }
    if (!sample) return;
    // A voice starts at its sample's own volume; with a driver that mixes on its
    // own thread it could be heard so before Voice_SetVolume, so set that first.
    int own = effectVolume / 4;
    sample->volume = static_cast<UBYTE>(own > 64 ? 64 : own);
    SBYTE voice = Sample_Play(sample, 0, 0);
    if (voice < 0) {
        // No effect voice left reserved: reserve them again and retry once.
        MikMod_SetNumVoices(-1, EffectVoices);
        voice = Sample_Play(sample, 0, 0);
    }
    if (voice < 0) return;
    Voice_SetVolume(voice, static_cast<UWORD>(effectVolume));
}

void FreeSoundEffects() {
    for (int id = FirstEffectId; id <= LastEffectId; ++id) {
        SAMPLE** slot = EffectSlot(id);
        if (*slot) Sample_Free(*slot);
        *slot = nullptr;
    }
}
