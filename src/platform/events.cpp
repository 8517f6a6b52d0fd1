#include "platform/events.h"

int PressedButton(const SDL_Event& event, int* other) {
    *other = PlatformEventNone;
    if (event.type == SDL_JOYBUTTONDOWN) return event.jbutton.button;
    int button = -1;
    int kind = TranslatePlatformEvent(event, &button);
    if (kind == PlatformEventButton) return button;
    *other = kind;
    return -1;
}

int NextEvent(int* button, int* other) {
    SDL_Event event;
    if (!SDL_PollEvent(&event)) return 0;
    *button = PressedButton(event, other);
    return 1;
}
