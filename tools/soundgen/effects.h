#pragma once
// The sound effects: each one a few layers of tone or noise described by a
// handful of parameters in a text source.
//
// Statements, one a line, "#" starts a remark:
//   effect <id> <file> [peak=<dBFS>] [drive=<d>]   starts an effect (peak defaults
//                                        to -3); drive saturates it softly, fuller for its peak
//   layer key=value..                    adds a layer to it; keys:
//     wave   sine, triangle, square, saw or noise
//     at len start and length in seconds
//     f0 f1  start and end frequency (for noise: the band it is filtered to)
//     notes  semitone steps played in turn over the layer, e.g. 0,4,7
//     vol    amplitude; attack release (s) linear ends; decay (s) exponential fall
//     vibrate vibdepth  vibrato in Hz and semitones; duty for square; q for noise

#include <string>
#include <vector>

constexpr int EffectRate = 22050;

struct Effect {
    int id = 0;
    std::string file;
    std::vector<double> samples;  // at EffectRate, -1..1
};

// Reads and synthesises every effect; false with "file:line: message".
bool LoadEffects(const std::string& path, std::vector<Effect>& effects, std::string& error);
