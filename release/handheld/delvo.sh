#!/bin/sh
# Starts Delvo on a Linux handheld (ARM64, SDL 1.2 games through sdl12-compat).
# The built-in pad is read as a game controller; the settings file beside
# this script, data/delvo.ini, starts the game in full screen at the largest
# whole scale that fits the screen (WINDOW_FULLSCREEN, WINDOW_SCALE 0).
cd "$(dirname "$0")" || exit 1
export SDL12COMPAT_USE_GAME_CONTROLLERS=1
exec ./delvo
