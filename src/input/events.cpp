/*
 * Supplies the screens with events and typed keys. NextEvent goes through eventSource, so its
 * source can be swapped without changing callers. Typed keys wait apart in a ring buffer until a
 * screen takes or clears them.
 */
#include "input/events.h"

#include "input/devices.h"

namespace {

struct TypedKeys {
    int keys[TypedKeyRoom];
    int first, count;
};
TypedKeys typed = {{}, 0, 0};

}  // namespace

int quitRequested = 0;

void AddTypedKey(int key) {
    if (typed.count == TypedKeyRoom) return;
    // The index wraps: with first at 14 and 3 keys waiting, the new one lands in slot 17 % 16 = 1.
    typed.keys[(typed.first + typed.count++) % TypedKeyRoom] = key;
}

int TakeTypedKey() {
    if (typed.count == 0) return -1;
    const int key = typed.keys[typed.first];
    typed.first = (typed.first + 1) % TypedKeyRoom;
    --typed.count;
    return key;
}

void ClearTypedKeys() {
    typed.first = typed.count = 0;
}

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
        *button = HandheldButtonOf(event.jbutton.button);
        return 1;
    }
    int kind = TranslatePlatformEvent(event, button);
    if (kind != PlatformEventButton) *other = kind;
    return 1;
}
