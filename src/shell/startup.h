#pragma once
// The brackets of the run: StartUp makes the display, the work surfaces, the
// empty bitmap sets, the font and the input; LoadAssets fills the sets;
// ShutDown frees it all and hands the handheld back to its menu. Each is
// called once by main, in this order.

// Player list name appended to the player directory.
extern const char* const PlayerListName;

// Probes the output, seeds the random draw, opens the display and creates
// the surfaces, the bitmap sets, the font and the input state.
void StartUp();
// Loads every bitmap the lists name and prepares the field's background.
void LoadAssets();
// At exit, once the rankings are saved: on the desktop, a volume that is no
// longer the one the settings file gave is written back into it.
void KeepChangedVolume(int volumeAtStart);
// Frees everything StartUp and LoadAssets made, ends SDL and returns to the
// handheld's menu (the desktop simply returns).
void ShutDown();
