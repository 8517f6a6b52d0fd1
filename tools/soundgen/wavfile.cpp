/*
 * Builds a complete WAV image in memory, header first and then the samples, and hands it to
 * WriteBytes, which also serves callers that have their own bytes. Multi-byte values are stored
 * low byte first, as the format requires.
 */
#include "wavfile.h"

#include <algorithm>
#include <cmath>
#include <cstdint>
#include <cstdio>

namespace {

void Put32(std::vector<unsigned char>& out, uint32_t v) {
    for (int i = 0; i < 4; ++i) out.push_back((v >> (8 * i)) & 0xFF);
}

void Put16(std::vector<unsigned char>& out, uint16_t v) {
    out.push_back(v & 0xFF);
    out.push_back(v >> 8);
}

void PutTag(std::vector<unsigned char>& out, const char* tag) {
    out.insert(out.end(), tag, tag + 4);
}

}  // namespace

bool WriteBytes(const std::vector<unsigned char>& bytes, const std::string& path, std::string& error) {
    FILE* file = std::fopen(path.c_str(), "wb");
    if (!file) {
        error = path + ": cannot write";
        return false;
    }
    bool ok = std::fwrite(bytes.data(), 1, bytes.size(), file) == bytes.size();
    // Closing comes first in the expression so that it happens even after a short write; it can
    // also reveal errors in flushing buffered data.
    ok = std::fclose(file) == 0 && ok;
    if (!ok) error = path + ": write failed";
    return ok;
}

bool WriteWav(const std::vector<double>& samples, int rate, const std::string& path, std::string& error) {
    uint32_t dataBytes = uint32_t(samples.size() * 2);
    std::vector<unsigned char> out;
    PutTag(out, "RIFF");
    // The size leaves out the first 8 bytes: three samples take 6 data bytes, giving 42 here and a
    // 50-byte file.
    Put32(out, 36 + dataBytes);
    PutTag(out, "WAVE");
    PutTag(out, "fmt ");
    Put32(out, 16);
    Put16(out, 1);  // PCM
    Put16(out, 1);  // mono
    Put32(out, rate);
    Put32(out, rate * 2);
    Put16(out, 2);
    Put16(out, 16);
    PutTag(out, "data");
    Put32(out, dataBytes);
    for (double v : samples) {
        long q = std::lround(std::clamp(v, -1.0, 1.0) * 32767.0);
        Put16(out, uint16_t(int16_t(q)));
    }
    return WriteBytes(out, path, error);
}
