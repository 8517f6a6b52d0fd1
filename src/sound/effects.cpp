#include "sound/effects.h"

#include "sound/music.h"

#include "platform/read_file.h"

#include <cctype>
#include <cerrno>
#include <cstdio>
#include <cstdlib>
#include <cstring>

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

namespace {

// Far beyond any sound effect; a bigger file is not read into memory at all.
constexpr long MaxWavBytes = 16L * 1024 * 1024;

unsigned Le16(const unsigned char* p) {
    return p[0] | p[1] << 8;
}

unsigned long Le32(const unsigned char* p) {
    return p[0] | p[1] << 8 | p[2] << 16 | static_cast<unsigned long>(p[3]) << 24;
}

}  // namespace

int CheckWavHeader(const unsigned char* bytes, unsigned long long size) {
    if (!bytes || size < 12 || memcmp(bytes, "RIFF", 4) != 0 || memcmp(bytes + 8, "WAVE", 4) != 0) return -1;
    // The chunks are walked as the library walks them (no pad byte after an
    // odd length), so that what is checked here is what it will read.
    unsigned long long at = 12;
    unsigned blockAlign = 0;
    while (at + 8 <= size) {
        const unsigned char* chunk = bytes + at;
        const unsigned long long length = Le32(chunk + 4);
        const unsigned long long start = at + 8;
        if (memcmp(chunk, "fmt ", 4) == 0) {
            // The library reads 16 bytes of it whatever its length says, and
            // takes only one format.
            if (blockAlign != 0 || length < 16 || length > size - start) return -1;
            const unsigned char* fmt = bytes + start;
            const unsigned format = Le16(fmt), channels = Le16(fmt + 2), align = Le16(fmt + 12),
                           bits = Le16(fmt + 14);
            const unsigned long rate = Le32(fmt + 4);
            if (format != 1 || channels < 1 || channels > 2 || (bits != 8 && bits != 16) || rate == 0 ||
                align != channels * bits / 8)
                return -1;
            blockAlign = align;
        } else if (memcmp(chunk, "data", 4) == 0) {
            // The sound must come after its format and be there whole.
            if (blockAlign == 0 || length < blockAlign || length > size - start) return -1;
            return 0;
        } else if (length > size - start) {
            return -1;
        }
        at = start + length;
    }
    return -1;
}

SAMPLE* LoadCheckedSample(const char* path) {
    FILE* file = OpenFileForReading(path, MaxWavBytes);
    if (!file) return nullptr;
    unsigned char* bytes = nullptr;
    long size = -1;
    if (fseek(file, 0, SEEK_END) == 0) size = ftell(file);
    if (size > 0 && size <= MaxWavBytes && fseek(file, 0, SEEK_SET) == 0) {
        bytes = static_cast<unsigned char*>(malloc(static_cast<size_t>(size)));
        if (bytes && fread(bytes, 1, static_cast<size_t>(size), file) != static_cast<size_t>(size)) size = -1;
    }
    fclose(file);
    SAMPLE* sample = nullptr;
    // The library is handed the very bytes that were checked.
    if (bytes && size > 0 && CheckWavHeader(bytes, static_cast<unsigned long long>(size)) == 0)
        sample = Sample_LoadMem(reinterpret_cast<const char*>(bytes), static_cast<int>(size));
    free(bytes);
    // The library can hand back a sample its driver never took (a handle
    // below 0); mixing it would read outside the driver's table, and
    // Sample_Free would unload that handle, so only the record is freed.
    if (sample && sample->handle < 0) {
        MikMod_free(sample);
        sample = nullptr;
    }
    return sample;
}

SAMPLE** EffectSlot(int id) {
    static SAMPLE** const slots[LastEffectId - FirstEffectId + 1] = {
        &menuSound,   &airSound,  &digSound,        &vanishSound,  &gameOverSound,
        &lowAirSound, &bumpSound, &checkpointSound, &hardHitSound,
    };
    if (id < FirstEffectId || id > LastEffectId) return nullptr;
    return slots[id - FirstEffectId];
}

int LoadSoundEffectsFrom(const char* listPath, const char* folder) {
    FILE* file = OpenFileForReading(listPath, TextFileMaxBytes);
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
        SAMPLE* sample = LoadCheckedSample(path);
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
    // In the middle, heard in both ears alike (a sample's own panning is full
    // left): one voice in each ear at 1/sqrt(2) of the volume, as loud in all
    // as the one voice in one ear was. The library's own middle halves each
    // ear, and the effects no longer stood out of the music.
    const int volume = effectVolume * 181 / 256;
    const int pans[2] = {PAN_LEFT, PAN_RIGHT};
    for (int pan : pans) {
        // A voice starts at its sample's own volume and panning; with a driver
        // that mixes on its own thread it could be heard so before
        // Voice_SetVolume, so those are set first.
        const int own = volume / 4;
        sample->volume = static_cast<UBYTE>(own > 64 ? 64 : own);
        sample->panning = static_cast<SWORD>(pan);
        SBYTE voice = Sample_Play(sample, 0, 0);
        if (voice < 0) {
            // No effect voice left reserved: reserve them again and retry once.
            MikMod_SetNumVoices(-1, EffectVoices);
            voice = Sample_Play(sample, 0, 0);
        }
        if (voice < 0) return;
        Voice_SetVolume(voice, static_cast<UWORD>(volume));
        Voice_SetPanning(voice, static_cast<ULONG>(pan));
    }
}

void FreeSoundEffects() {
    for (int id = FirstEffectId; id <= LastEffectId; ++id) {
        SAMPLE** slot = EffectSlot(id);
        if (*slot) Sample_Free(*slot);
        *slot = nullptr;
    }
}
