// The effect list reader, with the sound library on its no-sound driver and
// one small effect of our own to be found in the folder.

#include "sound/effects.h"
#include "sound/music.h"

#include "fuzz_common.h"

#include <mikmod.h>

namespace {

// 16 frames of a 16-bit mono tone.
const unsigned char TinyWav[] = {
    'R', 'I', 'F', 'F', 68, 0,    0,    0, 'W', 'A',  'V',  'E', 'f', 'm', 't', ' ', 16,  0,   0,
    0,   1,   0,   1,   0,  0x22, 0x56, 0, 0,   0x44, 0xAC, 0,   0,   2,   0,   16,  0,   'd', 'a',
    't', 'a', 32,  0,   0,  0,    0,    0, 0,   16,   0,    32,  0,   16,  0,   0,   0,   240, 0,
    224, 0,   240, 0,   0,  0,    16,   0, 32,  0,    16,   0,   0,   0,   240, 0,   224, 0,   240,
};

}  // namespace

extern "C" int LLVMFuzzerInitialize(int*, char***) {
    fuzz::WriteScratch("a.wav", TinyWav, sizeof TinyWav);
    RegisterSoundDriver(&drv_nos);
    if (StartSoundLibrary(MikMod_DriverFromAlias("nosound"), "") != 0) abort();
    return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    const std::string list = fuzz::WriteScratch("wav.txt", data, size);
    if (LoadSoundEffectsFrom(list.c_str(), fuzz::ScratchPrefix().c_str()) != 0)
        fuzz::Broken("a written list could not be read");
    for (int id = FirstEffectId; id <= LastEffectId; ++id) {
        SAMPLE* sample = *EffectSlot(id);
        if (sample && sample->handle < 0) fuzz::Broken("a sample the driver never took is in a slot");
    }
    FreeSoundEffects();
    return 0;
}
