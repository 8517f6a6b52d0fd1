#pragma once
// Sound synthesis for the generator: the tracker instruments and the
// building blocks the effects are made from.

#include <cstdint>
#include <map>
#include <string>
#include <vector>

// Key=value parameters as written in the text sources.
struct Params {
    std::map<std::string, std::string> values;
    // The number under key, or fallback when the key is absent.
    double Number(const std::string& key, double fallback) const;
    std::string Text(const std::string& key, const std::string& fallback) const;
    bool Has(const std::string& key) const { return values.count(key) != 0; }
};

// Parses "key=value" words; returns false and names the bad word in error.
bool ParseParams(const std::vector<std::string>& words, size_t first, Params& out, std::string& error);

// One tracker sample, 8-bit signed, ready for the module file.
struct ModSample {
    std::string name;
    std::vector<int8_t> data;
    int volume = 64;     // default volume 0..64
    int loopStart = 0;   // in samples, even
    int loopLength = 0;  // in samples, even; 0 for no loop
};

// Rate at which a sample plays on the tracker note C-2; a tonal instrument
// whose cycle is P samples long therefore sounds at 8363 / P Hz on C-2.
constexpr double TrackerRateC2 = 8363.0;

// Builds a sample from an instrument line. kind is "tone" or "drum".
// Returns false with a message when a parameter is out of range.
bool BuildInstrument(const std::string& name, const std::string& kind, const Params& params, ModSample& out,
                     std::string& error);

// MIDI note number that the tracker note C-2 sounds as for a tone instrument
// with the given cycle length (32 samples: C4 = 60).
int BaseNoteForCycle(int cycle);

// Second-order filter (the usual audio-cookbook biquads), stable at any
// cutoff below half the rate.
struct Biquad {
    enum Kind { LowPass, HighPass, BandPass };
    double b0 = 1, b1 = 0, b2 = 0, a1 = 0, a2 = 0;
    double x1 = 0, x2 = 0, y1 = 0, y2 = 0;
    void Set(Kind kind, double cutoff, double rate, double q);
    double Step(double in);
};

// Deterministic white noise in -1..1.
struct Noise {
    uint32_t state = 0x12345678u;
    double Next();
};

// One-pole high-pass that removes any DC from a finished sound.
void RemoveDc(std::vector<double>& s, double rate, double cutoff);

// Scales so that the largest magnitude is peak.
void NormalisePeak(std::vector<double>& s, double peak);

// Linear fades at both ends, in samples, so that a sound starts and ends at zero.
void FadeEnds(std::vector<double>& s, int fadeIn, int fadeOut);
