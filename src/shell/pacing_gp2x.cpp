#include "shell/pacing.h"

// The handheld spins to the deadline: the game has the machine to itself.
void FrameIdle(uint32_t) {}
