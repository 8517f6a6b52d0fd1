#include "input/events.h"

#include "input/devices.h"
#include "platform/display.h"

namespace {

// What a key press types: the character the keyboard layout gives where the
// library tells it, else what the key itself says; Escape as TypedEscape;
// -1 for keys that type nothing the game takes.
int TypedKeyOf(const SDL_keysym& key) {
    if (key.sym == SDLK_ESCAPE) return TypedEscape;
    if (key.unicode > ' ' && key.unicode < 127) return key.unicode;
    const bool shift = (key.mod & KMOD_SHIFT) != 0;
    const bool capitals = shift != ((key.mod & KMOD_CAPS) != 0);
    if (key.sym >= SDLK_a && key.sym <= SDLK_z) return (capitals ? 'A' : 'a') + (key.sym - SDLK_a);
    if (shift) return -1;
    if (key.sym >= SDLK_0 && key.sym <= SDLK_9) return '0' + (key.sym - SDLK_0);
    if (key.sym >= SDLK_KP0 && key.sym <= SDLK_KP9) return '0' + (key.sym - SDLK_KP0);
    if (key.sym == SDLK_PERIOD || key.sym == SDLK_KP_PERIOD) return '.';
    return -1;
}

}  // namespace

int TranslatePlatformEvent(const SDL_Event& event, int* button) {
    switch (event.type) {
    case SDL_QUIT: return PlatformEventQuit;
    case SDL_ACTIVEEVENT:
        if (!event.active.gain && (event.active.state & SDL_APPINPUTFOCUS)) return PlatformEventFocusLost;
        return PlatformEventNone;
    case SDL_KEYDOWN:
        if (HandleDisplayKey(event)) return PlatformEventNone;
        {
            // Typed characters come with the press once the library is asked for them.
            static const bool typing = (SDL_EnableUNICODE(1), true);
            (void)typing;
            const int typedKey = TypedKeyOf(event.key.keysym);
            if (typedKey >= 0 && KeyTypes(event.key.keysym.sym)) AddTypedKey(typedKey);
        }
        for (int i = 0; i < platformInputKeyCount; ++i) {
            if (platformInputKeys[i].key == CanonicalKey(event.key.keysym.sym)) {
                *button = InputFlagButtons[platformInputKeys[i].index];
                return PlatformEventButton;
            }
        }
        return PlatformEventNone;
    default: return PlatformEventNone;
    }
}
