// Stand-in until the sampled effects are in.
#include "sound/effects.h"

void (*soundEffectListener)(int slot) = nullptr;

void PlaySoundEffect(int slot) {
    if (soundEffectListener) soundEffectListener(slot);
}
