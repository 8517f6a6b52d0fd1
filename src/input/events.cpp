#include "input/events.h"

#include "input/devices.h"

namespace {

struct TypedKeys {
    int keys[TypedKeyRoom];
    int first, count;
};
TypedKeys typed = {{}, 0, 0};

// SELECT and START as their events left them, and for how many pumps of the
// queue both have been down.
struct ExitHold {
    bool select, start;
    int frames;
};
ExitHold exitHold = {false, false, 0};

// A key pressed is the keyboard; a pad button, its hat or a stick leaning
// past the dead zone is the pad.
void NoteDeviceOf(const SDL_Event& event) {
    constexpr int StickLean = 12000;
    switch (event.type) {
    case SDL_KEYDOWN: NoteInputDevice(DeviceKeyboard); break;
    case SDL_JOYBUTTONDOWN: NoteInputDevice(DevicePad); break;
    case SDL_JOYHATMOTION:
        if (event.jhat.value != SDL_HAT_CENTERED) NoteInputDevice(DevicePad);
        break;
    case SDL_JOYAXISMOTION:
        if (event.jaxis.value >= StickLean || event.jaxis.value <= -StickLean) NoteInputDevice(DevicePad);
        break;
    default: break;
    }
}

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
    *button = -1;
    *other = PlatformEventNone;
    if (!SDL_PollEvent(&event)) {
        // The end of one pump: a frame more of the exit combination, if held.
        ExitHold& h = exitHold;
        h.frames = h.select && h.start ? h.frames + 1 : 0;
        if (h.frames < ExitHoldFrames) return 0;
        // The pump reads on to the queue's end once more in this frame.
        h.frames = -1;
        *other = PlatformEventQuit;
        return 1;
    }
    NoteDeviceOf(event);
    if (event.type == SDL_JOYBUTTONDOWN || event.type == SDL_JOYBUTTONUP) {
        const int handheld = HandheldButtonOf(event.jbutton.button);
        const bool down = event.type == SDL_JOYBUTTONDOWN;
        if (handheld == JoyButtonSelect) exitHold.select = down;
        if (handheld == JoyButtonStart) exitHold.start = down;
        if (!down) return 1;
        *button = handheld;
        return 1;
    }
    int kind = TranslatePlatformEvent(event, button);
    if (kind != PlatformEventButton) *other = kind;
    return 1;
}
