#pragma once
// The text score: instruments, phrases, patterns and the order in which they
// play, turned into the rows of a four-channel tracker module.
//
// A statement is one line; a line that starts with a blank continues the one
// above; a word that starts with "#" begins a remark. Statements:
//   title <text>                      module name, up to 20 characters
//   tempo <bpm> / speed <ticks>       beats per minute (4 rows a beat at speed 6), ticks per row
//   pan <c1> <c2> <c3> <c4>           stereo position of each channel, 0 (left) .. 255 (right)
//   inst <n> <name> tone|drum k=v..   sample n (1..31) synthesised from the parameters
//   drum <char> <inst> <note> [vol]   what a character of a beat plays, note as C-3, D#2 ..
//   beat <name> <chars..>             one row per character, "." nothing, "|" and blanks ignored
//   phrase <name> <inst> <tokens..>   a melodic line (tokens below)
//   pattern <name> <c1> <c2> <c3> <c4> 64 rows; each channel "-" or beats/phrases joined
//                                     by ",", each with an optional +n/-n transposition;
//                                     a channel's list repeats until the 64 rows are full
//   order <pattern names..>           appended to the play order
// Phrase tokens:
//   c4 f#3 bb2 ...     a note at its true pitch (c4 is middle C), then optionally
//                      :rows for its length, ~ vibrato, \ fade out, ^xy arpeggio
//                      (x and y semitones, hex), !vol its own volume (0..64)
//   r[:rows]           silence           -[:rows]  hold the previous note
//   L<rows>            default length    v<vol> / v-  volume of later notes / their own
//   V<xy>              vibrato speed and depth (hex)   F<y>  fade speed (1..15)
//   [ ... ]n           the tokens inside, n times      |  bar line, ignored

#include "synth.h"

#include <array>
#include <string>
#include <vector>

constexpr int ModChannels = 4;
constexpr int ModRows = 64;
constexpr int ModNotes = 36;  // C-1 .. B-3

struct ModCell {
    int note = -1;    // 0..35 (C-1 .. B-3), -1 for none
    int sample = 0;   // 1..31, 0 for none
    int effect = -1;  // 0..15, -1 for none
    int param = 0;
};

using ModPattern = std::array<std::array<ModCell, ModChannels>, ModRows>;

struct Song {
    std::string title;
    std::vector<ModSample> samples;  // sample n is samples[n - 1]
    std::vector<ModPattern> patterns;
    std::vector<int> order;
    int tempo = 125;
    int speed = 6;
};

// Reads and compiles a score; false with "file:line: message" in error.
bool LoadScore(const std::string& path, Song& song, std::string& error);

// Seconds that one pass through the order takes (no jumps or tempo changes
// inside the patterns).
double SongSeconds(const Song& song);
