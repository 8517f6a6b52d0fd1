#include "frame/pacing.h"

// The handheld spins to the deadline: the game has the machine to itself.
void FrameIdle(uint32_t) {}

// Every late frame is made up: the game keeps its exact rate over time.
int pacerLagLimitFrames = 0;
