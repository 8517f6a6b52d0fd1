#include "platform/surface_memory.h"

// The emulation keeps every surface in a canvas; its memory copy is never
// read back (web/delvo_library.js discards it), so pictures move by blits.
extern const int pixelsInMemory = 0;
extern const int drawIntoDisplay = 0;

int ReadColourKey(const SDL_Surface*, Uint32*) {
    return -1;
}
