#include "input/events.h"

// The handheld has no window and no keyboard: only its joystick buttons count.
int TranslatePlatformEvent(const SDL_Event&, int*) {
    return PlatformEventNone;
}
