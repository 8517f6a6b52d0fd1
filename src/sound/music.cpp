#include "sound/music.h"

#include <mikmod.h>

unsigned char volumeShowFrames = 0;

void UpdateMusic() {
    // The mixer is fed only from here, so effects are heard only while a module plays.
    if (Player_Active()) MikMod_Update();
}
