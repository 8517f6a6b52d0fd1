#include "platform/comforts.h"

// A quarter of a second, like a keyboard's own repeat; the figure for a
// second and a half, long enough to read in a window.
const PlatformComforts platformComforts = {1, 250, 1, 1, 1, 1, 90, 1, 1, 1};
