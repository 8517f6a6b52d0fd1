#pragma once
// Short sampled effects for game events, mixed with the music.

// Effect slots, numbered as in the effect list "./data/wav/wav.txt".
enum SoundEffect {
    menuSound = 10,
    airSound = 11,
    digSound = 12,
    vanishSound = 13,
    gameOverSound = 14,
    lowAirSound = 15,
    bumpSound = 16,
    checkpointSound = 17,
    hardHitSound = 18,
};

// Starts the slot's sample on an effect voice; a slot without a sample plays nothing.
void PlaySoundEffect(int slot);

// Told of every effect played, before it plays; tests listen here.
extern void (*soundEffectListener)(int slot);
