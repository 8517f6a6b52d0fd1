/*
 * Defines the one shared game record, which static storage zeroes at program start.
 */
#include "field/play_state.h"

PlayState playState;
