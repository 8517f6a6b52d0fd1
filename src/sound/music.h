#pragma once
// Background music through libmikmod, the one volume setting and the volume buttons.

#include <cstdio>

// libmikmod's module handle, drivers and loaders; the header stays free of libmikmod itself.
struct MODULE;
struct MDRIVER;
struct MLOADER;

// Longest path of a module or sample file, "./data/..." included, NUL excluded.
constexpr int SoundPathMax = 254;

// Longest line of the music and effect lists, line end excluded.
constexpr int ListLineMax = 255;

// Voices kept for sound effects beside the music's own: two for each of
// four effects at once, one in each ear.
constexpr int EffectVoices = 8;

// Module file names from "./data/mod/mod.txt", or none when the list does not name them.
extern char* titleModule;    // "title": the title screen
extern char* hiscoreModule;  // "hiscore": the ranking screen and the name entry
extern char* gameModule;     // "game": during play

// The loaded module, or none.
extern MODULE* currentModule;

// Volume given to every sound effect, 0..256; set by SetVolume.
extern int effectVolume;

// Frames for which PresentFrame still shows the volume figure; the volume
// buttons set it to volumeShowLength (30, longer on the desktop: StartUp sets it).
extern unsigned char volumeShowFrames;
extern unsigned char volumeShowLength;

// Start-up, first of the sound steps: registers the platform's driver and the
// MOD and S3M loaders, then StartSoundLibrary. Never fails; without a sound
// device the game runs silently.
void InitSound();

// The folder of ALSA's devices, which the desktop's InitSound looks in
// before it hands libmikmod the ALSA driver ("/dev/snd"; a test's folder).
extern const char* alsaDeviceFolder;

// libmikmod links its drivers and loaders into lists through the entries
// themselves and never empties them: registering the list's last entry again
// links it to itself, and the next walk of that list never ends. These link
// each entry once in the process, however often the sound is set up.
void RegisterSoundDriver(MDRIVER* driver);
void RegisterModuleLoader(MLOADER* loader);

// The end of both platforms' InitSound: sets the mixer (16-bit stereo,
// software mixing, the SAMPLE_RATE setting), starts the library on device
// (0: the first registered driver that is present) with the driver's
// parameters, and reserves four effect voices. When the device cannot be
// opened the library is started again on its no-sound driver, so that every
// later call works and plays nothing. 0 when the device opened, -1 when silent.
int StartSoundLibrary(int device, const char* driverParams);

// Shut-down, after FreeSoundEffects, and whoever else started the library:
// stops the platform's sound device, then closes the library (MikMod_Exit).
void CloseSoundLibrary();

// Start-up: reads "./data/mod/mod.txt" into the three module names.
void LoadMusicList();

// LoadMusicList from another file; -1 when it cannot be read (no names then).
int LoadMusicListFrom(const char* path);

// Makes "./data/mod/<name>" the current module, stopping and freeing the old one.
// No current module afterwards when name is none, too long, missing or unreadable.
void LoadMusic(const char* name);

// LoadMusic from another folder (ending in "/"); 0 when a module was loaded, else -1.
int LoadMusicFrom(const char* folder, const char* name);

// Starts the current module, set to start over when it ends.
void StartMusic();

// Stops playback and frees the current module.
void StopMusic();

// Feeds the mixer while a module plays; once per frame from PresentFrame.
void UpdateMusic();

// Music and effect volume from a percentage (read as 0..255): 100 gives 128 and 256.
void SetVolume(int volume);

// One frame of the volume buttons: steps GENERAL_VOLUME by 5 within 0..100
// (up wins when both are set, neither changes nothing), stops the music
// below 0 and restarts it from 0, and shows the figure.
void ApplyVolumeButtons(int up, int down);

// 1 while a module plays.
int MusicPlaying();

// Shut-down: frees the three module names.
void FreeMusicList();

// Reads the next line of a list file into line (at least ListLineMax + 3 bytes);
// a line longer than ListLineMax is skipped whole. 0 at the end of the file.
int ReadListLine(std::FILE* file, char* line, int size);
