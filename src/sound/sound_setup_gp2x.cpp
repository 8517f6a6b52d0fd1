// The handheld's sound set-up: libmikmod's OSS driver alone.

#include "sound/music.h"

#include <cstdio>

#include <mikmod.h>

void InitSound() {
    puts("register all the drivers");
    // Output fragments of 2^13 = 8192 bytes, two of them.
    if (drv_oss.CommandLine) drv_oss.CommandLine("buffer=13,count=2");
    RegisterSoundDriver(&drv_oss);
    puts("register MOD loader");
    RegisterModuleLoader(&load_mod);
    RegisterModuleLoader(&load_s3m);
    puts("initialize the library");
    StartSoundLibrary(0, "");
}

// The OSS driver is fed from the frame loop alone: no other thread to stop.
void CloseSoundLibrary() {
    MikMod_Exit();
}
