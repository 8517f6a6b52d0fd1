/*
 * Lays a song out in memory as a module file and writes it in one go: title, sample headers, order
 * table, tag, patterns, then sample data. WriteMod checks the counts against the format's limits,
 * but notes must already be within the period table, which they index directly.
 */
#include "modfile.h"

#include "wavfile.h"

#include <cstdio>
#include <vector>

namespace {

// Amiga periods of C-1 .. B-3 at finetune 0.
const int Periods[ModNotes] = {
    856, 808, 762, 720, 678, 640, 604, 570, 538, 508, 480, 453, 428, 404, 381, 360, 339, 320,
    302, 285, 269, 254, 240, 226, 214, 202, 190, 180, 170, 160, 151, 143, 135, 127, 120, 113,
};

// Cuts or zero-pads to the exact width; a text that fills it gets no terminator.
void PutText(std::vector<unsigned char>& out, const std::string& text, size_t width) {
    for (size_t i = 0; i < width; ++i) out.push_back(i < text.size() ? text[i] : 0);
}

// High byte first: 856 (0x358) becomes 03 58.
void PutWord(std::vector<unsigned char>& out, int value) {
    out.push_back((value >> 8) & 0xFF);
    out.push_back(value & 0xFF);
}

}  // namespace

bool WriteMod(const Song& song, const std::string& path, std::string& error) {
    if (song.samples.size() > 31 || song.order.empty() || song.order.size() > 128 ||
        song.patterns.size() > 64) {
        error = path + ": song does not fit a module (31 samples, 128 orders, 64 patterns)";
        return false;
    }
    std::vector<unsigned char> out;
    PutText(out, song.title, 20);
    for (int i = 0; i < 31; ++i) {
        ModSample none;
        const ModSample& s = i < int(song.samples.size()) ? song.samples[i] : none;
        PutText(out, s.name, 22);
        // Lengths and loop points count 16-bit words, so the sample data needs an even number of
        // bytes.
        PutWord(out, int(s.data.size() / 2));
        out.push_back(0);  // finetune
        out.push_back(s.volume);
        if (s.loopLength > 0) {
            PutWord(out, s.loopStart / 2);
            PutWord(out, s.loopLength / 2);
        } else {
            // Start 0 with a length of one word is the format's way to say "no loop".
            PutWord(out, 0);
            PutWord(out, 1);
        }
    }
    out.push_back(song.order.size());
    out.push_back(0);  // start over from the first position
    for (int i = 0; i < 128; ++i) out.push_back(i < int(song.order.size()) ? song.order[i] : 0);
    PutText(out, "M.K.", 4);
    for (const ModPattern& pattern : song.patterns) {
        for (const auto& row : pattern) {
            for (const ModCell& cell : row) {
                int period = cell.note >= 0 ? Periods[cell.note] : 0;
                int effect = cell.effect >= 0 ? cell.effect : 0;
                int param = cell.effect >= 0 ? cell.param : 0;
                // The sample number is split over two bytes. Sample 17, period 428 (0x1AC), effect
                // 0xC and parameter 0x40 give 11 AC 1C 40.
                out.push_back((cell.sample & 0xF0) | ((period >> 8) & 0x0F));
                out.push_back(period & 0xFF);
                out.push_back(((cell.sample & 0x0F) << 4) | (effect & 0x0F));
                out.push_back(param & 0xFF);
            }
        }
    }
    for (const ModSample& s : song.samples) {
        for (int8_t v : s.data) out.push_back(static_cast<unsigned char>(v));
    }
    return WriteBytes(out, path, error);
}
