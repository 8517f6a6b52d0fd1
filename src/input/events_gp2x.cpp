#include "input/events.h"

#include "input/devices.h"

// The handheld has no window and no keyboard: only its joystick buttons count.
int TranslatePlatformEvent(const SDL_Event&, int*) {
    return PlatformEventNone;
}
