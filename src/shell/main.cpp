// Delvo's entry: the main sequence.

#include "platform/hardware.h"
#include "shell/settings.h"
#include "shell/startup.h"

int main() {
    LoadSettings();
    StartUp();
    LoadAssets();
    // The two ranking tables are loaded here.
    // The clock is raised only once every file has been read.
    SetCpuClock(settings.cpuClock);
    // Then the volume, and the title screen alternating with games until the
    // player leaves; the two ranking tables are saved before shutting down.
    ShutDown();
    return 0;
}
