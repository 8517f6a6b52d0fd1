/*
 * Hands out one event per call through a replaceable source; joystick presses are answered here,
 * everything else by the platform's translation.
 */
#include "platform/events.h"

int (*eventSource)(int* button, int* other) = PollPlatformEvent;

int NextEvent(int* button, int* other) {
    return eventSource(button, other);
}

int PollPlatformEvent(int* button, int* other) {
    SDL_Event event;
    if (!SDL_PollEvent(&event)) return 0;
    *button = -1;
    *other = PlatformEventNone;
    if (event.type == SDL_JOYBUTTONDOWN) {
        *button = event.jbutton.button;
        return 1;
    }
    int kind = TranslatePlatformEvent(event, button);
    if (kind != PlatformEventButton) *other = kind;
    // An event without meaning also returns 1, so 0 always means an empty queue.
    return 1;
}
