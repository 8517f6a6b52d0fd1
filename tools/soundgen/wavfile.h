#pragma once
// Writes 16-bit mono PCM WAV files.

#include <string>
#include <vector>

// samples in -1..1; false with a message when the file cannot be written.
bool WriteWav(const std::vector<double>& samples, int rate, const std::string& path,
              std::string& error);
