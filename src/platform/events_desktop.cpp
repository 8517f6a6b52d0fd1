#include "platform/events.h"

#include "input/input.h"
#include "platform/display.h"

int TranslatePlatformEvent(const SDL_Event& event, int* button) {
    switch (event.type) {
    case SDL_QUIT:
        return PlatformEventQuit;
    case SDL_ACTIVEEVENT:
        // The state is a bit mask: the mouse leaving the window is not a loss of focus.
        if (!event.active.gain && (event.active.state & SDL_APPINPUTFOCUS)) return PlatformEventFocusLost;
        return PlatformEventNone;
    case SDL_KEYDOWN:
        // Asked before the key table, so a key press the display uses up goes no further.
        if (HandleDisplayKey(event)) return PlatformEventNone;
        for (int i = 0; i < platformInputKeyCount; ++i) {
            if (platformInputKeys[i].key == event.key.keysym.sym) {
                *button = InputFlagButtons[platformInputKeys[i].index];
                return PlatformEventButton;
            }
        }
        return PlatformEventNone;
    default:
        return PlatformEventNone;
    }
}
