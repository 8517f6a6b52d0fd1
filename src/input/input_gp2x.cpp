#include "input/devices.h"

// The handheld reads its pad's own set and nothing more.

const InputKey* const platformInputKeys = nullptr;
const int platformStartDevice = DeviceHandheld;
const int platformInputKeyCount = 0;

void PlatformFilterKeys(InputDevices&) {}
