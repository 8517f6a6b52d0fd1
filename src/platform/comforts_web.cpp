#include "platform/comforts.h"

// The desktop's comforts, but the page sizes the picture and goes full
// screen itself, so the options have no window rows.
const PlatformComforts platformComforts = {1, 250, 1, 1, 1, 1, 90, 1, 1, 0};
