#pragma once
// The nine sound effects: loaded once from "./data/wav/wav.txt" into numbered
// slots, played through libmikmod's mixer at effectVolume, freed at shut-down.

// libmikmod's sample handle; the header stays free of libmikmod itself.
struct SAMPLE;

// Each slot holds its sample, or none when the list does not name a loadable file;
// playing none plays nothing. The ids of the list file are given alongside.
extern SAMPLE* menuSound;        // 10: title menu cursor moved or choice confirmed
extern SAMPLE* airSound;         // 11: air capsule taken
extern SAMPLE* digSound;         // 12: ordinary block dug
extern SAMPLE* vanishSound;      // 13: landed blocks joined four or more and vanish
extern SAMPLE* gameOverSound;    // 14: crushed or out of air
extern SAMPLE* lowAirSound;      // 15: the air meter stands at 20
extern SAMPLE* bumpSound;        // 16: knocked and stunned from the side
extern SAMPLE* checkpointSound;  // 17: checkpoint block dug
extern SAMPLE* hardHitSound;     // 18: hard block hit

constexpr int FirstEffectId = 10;
constexpr int LastEffectId = 18;

// Start-up, after InitSound: loads the samples named by "./data/wav/wav.txt".
void LoadSoundEffects();

// LoadSoundEffects from another list, the samples looked up in folder (ending
// in "/"); -1 when the list cannot be read. A later line for an id replaces
// the earlier sample; a name too long for its path is skipped.
int LoadSoundEffectsFrom(const char* listPath, const char* folder);

// Whether the bytes of a WAV file (size of them) are a sample the loader can
// take without harm: "RIFF"/"WAVE", one PCM "fmt " chunk of 1 or 2 channels,
// 8 or 16 bits, a matching block align and a rate above 0, then a "data"
// chunk of at least one frame that the file holds whole. 0 when they are, -1
// when not; such a file is treated as a missing effect.
int CheckWavHeader(const unsigned char* bytes, unsigned long long size);

// Loads one effect from path after checking it: the sample, or none when the
// file is missing, fails the check or the library cannot take it.
SAMPLE* LoadCheckedSample(const char* path);

// The slot of a list id, or none outside 10..18.
SAMPLE** EffectSlot(int id);

// Starts sample from its beginning on one of the effect voices at effectVolume.
void PlaySoundEffect(SAMPLE* sample);

// When set, every effect asked for goes here instead of to the mixer; the
// tests of the game rules listen here, with stand-in samples in the slots.
extern void (*soundEffectListener)(SAMPLE* sample);

// Shut-down, before MikMod_Exit: frees the samples of ids 10 to 18 in turn.
void FreeSoundEffects();
