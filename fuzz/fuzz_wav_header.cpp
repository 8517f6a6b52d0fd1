// The WAV check before the sound library: whatever it lets through, the
// library loads (or refuses) without harm, gives a sample its driver took,
// and mixes it. The library runs on its no-sound driver, mixed by hand into
// a buffer of our own.

#include "sound/effects.h"
#include "sound/music.h"

#include "fuzz_common.h"

#include <mikmod.h>

extern "C" int LLVMFuzzerInitialize(int*, char***) {
    RegisterSoundDriver(&drv_nos);
    if (StartSoundLibrary(MikMod_DriverFromAlias("nosound"), "") != 0) abort();
    return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    if (CheckWavHeader(data, size) != 0) return 0;
    const std::string path = fuzz::WriteScratch("effect.wav", data, size);
    SAMPLE* sample = LoadCheckedSample(path.c_str());
    if (!sample) return 0;
    if (sample->handle < 0) fuzz::Broken("a checked sample the driver never took");
    PlaySoundEffect(sample);
    static SBYTE mixed[16384];
    VC_WriteBytes(mixed, sizeof mixed);
    Sample_Free(sample);
    return 0;
}
