#pragma once
// Where each build keeps its surfaces' pixels, and whether our own code may
// read them: the desktop and the handheld keep them in memory, the web in
// canvases.

#include <SDL.h>

// 1 where the surfaces' pixels are in memory (the desktop, the handheld); 0
// on the web, whose surfaces live in canvases that only blits reach.
extern const int pixelsInMemory;
// Puts a surface's colour key in key and returns 0 where pixels are in
// memory; -1 on the web, whose surfaces keep their key to themselves.
int ReadColourKey(const SDL_Surface* surface, Uint32* key);
// 1 where screen_back is made on the display's own pixels when the display
// allows it (the handheld, where the copy of every frame costs a quarter of
// the processor's time); 0 where it is a surface of its own.
extern const int drawIntoDisplay;
