#pragma once
// Writes a song as a four-channel "M.K." tracker module.

#include "score.h"

#include <string>

// False with a message when the song does not fit the format.
bool WriteMod(const Song& song, const std::string& path, std::string& error);
