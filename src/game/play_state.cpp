/*
 * Defines the one PlayState that the rules code shares.
 */
#include "game/play_state.h"

PlayState playState;
