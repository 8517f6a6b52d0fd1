#pragma once
// Given to every file of the web build. The emulation's SDL headers leave out
// SDL 1.2's SDL_GetKeyState, which the page's library provides
// (web/delvo_library.js).

#ifdef __cplusplus
#include <SDL.h>

extern "C" Uint8* SDL_GetKeyState(int* numkeys);
#endif
