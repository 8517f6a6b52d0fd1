#include "platform/comforts.h"

// The handheld as it always was: the volume figure for 30 frames, nothing more.
const PlatformComforts platformComforts = {0, 0, 0, 0, 0, 0, 30, 0, 0, 0};
