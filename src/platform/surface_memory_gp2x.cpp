#include "platform/surface_memory.h"

// SDL keeps every surface's pixels, and its colour key, where we can read them.
extern const int pixelsInMemory = 1;
extern const int drawIntoDisplay = 1;

int ReadColourKey(const SDL_Surface* surface, Uint32* key) {
    *key = surface->format->colorkey;
    return 0;
}
