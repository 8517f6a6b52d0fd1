#pragma once
// Writes 16-bit mono PCM WAV files.

#include <string>
#include <vector>

// samples in -1..1; false with a message when the file cannot be written.
// Writes the bytes as the whole file; false with the reason in error.
bool WriteBytes(const std::vector<unsigned char>& bytes, const std::string& path, std::string& error);

bool WriteWav(const std::vector<double>& samples, int rate, const std::string& path, std::string& error);
