#include "input/devices.h"

// A keyboard has no START, Y or volume buttons of its own: these keys stand
// in for them and report like the buttons do, once per press.
namespace {
const InputKey desktopKeys[] = {
    {SDLK_p, InputStart},       {SDLK_ESCAPE, InputStart},     {SDLK_q, InputY},
    {SDLK_PLUS, InputVolUp},    {SDLK_EQUALS, InputVolUp},     {SDLK_KP_PLUS, InputVolUp},
    {SDLK_MINUS, InputVolDown}, {SDLK_KP_MINUS, InputVolDown}, {TouchKeyPause, InputStart},
};
}  // namespace

const InputKey* const platformInputKeys = desktopKeys;
const int platformStartDevice = DeviceKeyboard;
const int platformInputKeyCount = sizeof desktopKeys / sizeof desktopKeys[0];

void PlatformFilterKeys(InputDevices& devices) {
    // Return pressed with Alt belongs to the full-screen switch, also when
    // Alt is let go first.
    static bool switching = false;
    const bool alt = devices.keys[SDLK_LALT] == 1 || devices.keys[SDLK_RALT] == 1;
    if (devices.keys[SDLK_RETURN] != 1)
        switching = false;
    else if (alt)
        switching = true;
    if (switching) devices.keys[SDLK_RETURN] = 0;
}
