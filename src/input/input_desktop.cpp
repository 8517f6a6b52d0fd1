#include "input/input.h"

// A keyboard has no START, Y or volume buttons of its own: these keys stand
// in for them and report like the buttons do, once per press.
namespace {
const InputKey desktopKeys[] = {
    {SDLK_p, InputStart},         {SDLK_ESCAPE, InputStart},     {SDLK_q, InputY},
    {SDLK_PLUS, InputVolUp},      {SDLK_EQUALS, InputVolUp},     {SDLK_KP_PLUS, InputVolUp},
    {SDLK_MINUS, InputVolDown},   {SDLK_KP_MINUS, InputVolDown},
};
}  // namespace

const InputKey* const platformInputKeys = desktopKeys;
const int platformInputKeyCount = sizeof desktopKeys / sizeof desktopKeys[0];

int PlatformKeyIgnored(const InputDevices& devices, int key) {
    if (key != SDLK_RETURN) return 0;
    return devices.keys[SDLK_LALT] == 1 || devices.keys[SDLK_RALT] == 1;
}
