/*
 * Renders tracker instruments from key=value parameters into 8-bit samples. BuildInstrument resets
 * the output, takes the volume and passes the rest to a tone builder, which sums harmonics, or a
 * drum builder, which mixes a swept sine with filtered noise. Both work in doubles, then fade
 * where needed, scale the peak and quantise, in that order. Noise and filter state live in local
 * objects, so equal parameters give equal samples.
 */
#include "synth.h"

#include <algorithm>
#include <cmath>
#include <cstdlib>
#include <sstream>

namespace {

constexpr double Pi = 3.14159265358979323846;

// Drums are made at the rate they play at on C-3, one octave above C-2.
constexpr double DrumRate = TrackerRateC2 * 2.0;

// Amplitude of harmonic k (1-based) of a named wave; 0 when the wave lacks it.
double HarmonicAmplitude(const std::string& wave, int k, double duty, const std::vector<double>& organ) {
    if (wave == "sine") return k == 1 ? 1.0 : 0.0;
    if (wave == "saw") return 1.0 / k;
    if (wave == "square") return (k % 2) ? 1.0 / k : 0.0;
    // Odd harmonics with alternating sign: k = 3 gives -1/9 and k = 5 gives +1/25.
    if (wave == "triangle") return (k % 2) ? ((k / 2) % 2 ? -1.0 : 1.0) / (double(k) * k) : 0.0;
    if (wave == "pulse") return std::sin(Pi * k * duty) / k;
    if (wave == "organ") return k <= int(organ.size()) ? organ[k - 1] : 0.0;
    return 0.0;
}

// Must accept the same names as HarmonicAmplitude, which answers 0 for any other name and would
// yield a silent tone.
bool KnownWave(const std::string& wave) {
    return wave == "sine" || wave == "saw" || wave == "square" || wave == "triangle" || wave == "pulse" ||
           wave == "organ";
}

std::vector<double> ParseList(const std::string& text) {
    std::vector<double> out;
    std::stringstream in(text);
    std::string item;
    while (std::getline(in, item, ',')) out.push_back(std::atof(item.c_str()));
    return out;
}

// Rounds up to a whole, even count, since loop starts and lengths must be even: 4.1 becomes 5,
// then 6.
int EvenUp(double samples) {
    int n = int(std::ceil(samples));
    return n + (n & 1);
}

void Quantise(const std::vector<double>& in, std::vector<int8_t>& out) {
    // Two silent samples first: trackers treat the first word of a sample
    // without a loop as its idle loop.
    out.assign(2, 0);
    for (double v : in) {
        // Clamping to -127 rather than -128 keeps the range symmetric. A peak of 0.99 lands on
        // 126.
        long q = std::lround(v * 127.0);
        out.push_back(int8_t(std::clamp(q, -127L, 127L)));
    }
    if (out.size() & 1) out.push_back(0);
}

bool BuildTone(const Params& p, ModSample& out, std::string& error) {
    int cycle = int(p.Number("cycle", 32));
    // A power of two shares no bit with the number below it: 32 & 31 is 0, while 48 & 47 is 32 and
    // is refused.
    if (cycle < 16 || cycle > 256 || (cycle & (cycle - 1))) {
        error = "cycle must be a power of two from 16 to 256";
        return false;
    }
    std::string wave = p.Text("wave", "saw");
    if (!KnownWave(wave)) {
        error = "unknown wave " + wave;
        return false;
    }
    double duty = p.Number("duty", 0.5);
    std::vector<double> organ = ParseList(p.Text("harm", "1"));
    double tilt = p.Number("tilt", 0.0);
    double attack = std::max(0.001, p.Number("attack", 0.002));
    double decay = std::max(0.001, p.Number("decay", 0.2));
    double sustain = p.Number("sustain", 0.6);
    double damp = p.Number("damp", 0.0);    // seconds over which the upper harmonics die down
    double chiff = p.Number("chiff", 0.0);  // breath of noise at the start
    bool loop = p.Number("loop", 1) != 0;
    int loopCycles = int(p.Number("loopcycles", 1));
    int chorus = int(p.Number("chorus", 0));  // detune of the two extra voices, in cycles per loop
    double rate = TrackerRateC2;

    std::vector<double> detune = {0.0};
    if (chorus > 0) {
        // Detune is counted in whole cycles per loop so that each voice ends the loop at the phase
        // where it began. With loopcycles=64 and chorus=1 the voices make 63, 64 and 65 cycles.
        if (!loop || loopCycles <= 2 * chorus) {
            error = "chorus needs a loop of more cycles than twice the detune";
            return false;
        }
        detune.push_back(double(chorus));
        detune.push_back(-double(chorus));
    }

    int head, total;
    if (loop) {
        // The loop may start only once the envelope has all but settled; after five time constants
        // less than 1% of the change remains. The defaults give 1.002 s, so head is 8380 samples.
        double settle = attack + 5.0 * decay + (damp > 0 ? 5.0 * damp : 0.0);
        head = EvenUp(settle * rate);
        total = head + loopCycles * cycle;
    } else {
        double len = p.Number("len", 1.0);
        if (len <= attack) {
            error = "len must exceed attack";
            return false;
        }
        head = total = EvenUp(len * rate);
    }
    double loopLen = double(loopCycles * cycle);
    // The sharpest chorus voice sets the limit on harmonics. A 32-sample cycle without chorus
    // allows 15; with loopcycles=8 and chorus=1 the ratio is 1.125 and 13 fit.
    double maxRatio = (loopCycles + chorus) / double(loopCycles);
    int harmonics = int(p.Number("harmonics", 64));
    int fit = int((cycle / 2.0 - 0.5) / maxRatio);  // stay below the sample's Nyquist
    harmonics = std::max(1, std::min(harmonics, fit));

    std::vector<double> amp(harmonics + 1, 0.0);
    for (int k = 1; k <= harmonics; ++k)
        amp[k] = HarmonicAmplitude(wave, k, duty, organ) * std::pow(double(k), -tilt);

    Noise noise;
    Biquad chiffFilter;
    chiffFilter.Set(Biquad::BandPass, rate * 0.2, rate, 0.7);
    std::vector<double> s(total, 0.0);
    for (int n = 0; n < total; ++n) {
        // Past the head every parameter is frozen, so the loop repeats exactly.
        double t = std::min(n, head) / rate;
        double env;
        if (t < attack)
            env = t / attack;
        else
            env = sustain + (1.0 - sustain) * std::exp(-(t - attack) / decay);
        double v = 0.0;
        for (size_t c = 0; c < detune.size(); ++c) {
            // Phase follows n, not the frozen t, so the waveform keeps running through the loop
            // while its level and timbre stand still.
            double cyclesPerSample = (loopCycles + detune[c]) / loopLen;
            double phase = 2.0 * Pi * cyclesPerSample * n;
            for (int k = 1; k <= harmonics; ++k) {
                if (amp[k] == 0.0) continue;
                double a = amp[k];
                // The fundamental (k = 1) is untouched, and each higher harmonic dies down faster:
                // the third at twice the rate of the second.
                if (damp > 0) a *= std::exp(-t * (k - 1) / damp);
                v += a * std::sin(phase * k);
            }
        }
        v *= env;
        // The noise must end before the loop, or it would be heard again on every repeat.
        if (chiff > 0 && n < head) {
            v += chiff * chiffFilter.Step(noise.Next()) * std::exp(-t / 0.015) * std::min(1.0, t / 0.001);
        }
        s[n] = v;
    }
    // No fade-in is needed, as the attack already starts from zero. A looped tone is left unfaded
    // because its end must join its loop start.
    if (!loop) FadeEnds(s, 0, int(0.015 * rate));
    NormalisePeak(s, 0.99);
    Quantise(s, out.data);
    if (loop) {
        // The 2 accounts for the silent samples that Quantise puts in front. With the default
        // parameters the loop starts at 8382 and is 32 samples long.
        out.loopStart = head + 2;
        out.loopLength = loopCycles * cycle;
        out.data.resize(out.loopStart + out.loopLength);
    }
    return true;
}

bool BuildDrum(const Params& p, ModSample& out, std::string& error) {
    double rate = DrumRate;
    double len = p.Number("len", 0.3);
    if (len <= 0.01 || len > 2.0) {
        error = "len must be between 0.01 and 2 seconds";
        return false;
    }
    double tone = p.Number("tone", 0.0);
    double f0 = p.Number("f0", 150.0), f1 = p.Number("f1", 50.0);
    double sweep = std::max(0.001, p.Number("sweep", 0.03));
    double decay = std::max(0.001, p.Number("decay", 0.15));
    double noiseAmp = p.Number("noise", 0.0);
    double noiseDecay = std::max(0.001, p.Number("ndecay", decay));
    double hp = p.Number("hp", 0.0), lp = p.Number("lp", 0.0);
    double drive = p.Number("drive", 0.0);
    if (hp >= rate / 2 || lp >= rate / 2) {
        error = "filter cutoffs must stay below half the drum rate";
        return false;
    }

    int total = EvenUp(len * rate);
    std::vector<double> s(total, 0.0);
    Noise noise;
    Biquad highPass, lowPass;
    if (hp > 0) highPass.Set(Biquad::HighPass, hp, rate, 0.707);
    if (lp > 0) lowPass.Set(Biquad::LowPass, lp, rate, 0.707);
    double phase = 0.0;
    for (int n = 0; n < total; ++n) {
        double t = n / rate;
        double freq = f1 + (f0 - f1) * std::exp(-t / sweep);
        // Phase is accumulated because the frequency changes from sample to sample; multiplying
        // the current frequency by t would bend the pitch sweep.
        phase += 2.0 * Pi * freq / rate;
        double v = tone * std::sin(phase) * std::exp(-t / decay);
        double nz = noise.Next();
        if (hp > 0) nz = highPass.Step(nz);
        if (lp > 0) nz = lowPass.Step(nz);
        v += noiseAmp * nz * std::exp(-t / noiseDecay);
        // Soft clipping, divided by its own value at 1 so that an input of 1 still gives 1;
        // quieter parts come out louder.
        if (drive > 0) v = std::tanh(v * (1.0 + drive)) / std::tanh(1.0 + drive);
        s[n] = v;
    }
    // The four-sample fade-in softens the click of noise starting at full level while keeping the
    // hit sharp.
    FadeEnds(s, 4, int(0.008 * rate));
    NormalisePeak(s, 0.99);
    Quantise(s, out.data);
    return true;
}

}  // namespace

// Text that does not start with a number reads as 0, not as the fallback, which serves only absent
// keys.
double Params::Number(const std::string& key, double fallback) const {
    auto it = values.find(key);
    return it == values.end() ? fallback : std::atof(it->second.c_str());
}

std::string Params::Text(const std::string& key, const std::string& fallback) const {
    auto it = values.find(key);
    return it == values.end() ? fallback : it->second;
}

// Splits at the first "=", so a value may itself contain one. A repeated key keeps its last value.
// Entries already in out stay, as do those read before a bad word.
bool ParseParams(const std::vector<std::string>& words, size_t first, Params& out, std::string& error) {
    for (size_t i = first; i < words.size(); ++i) {
        size_t eq = words[i].find('=');
        if (eq == std::string::npos || eq == 0 || eq + 1 == words[i].size()) {
            error = "expected key=value, found '" + words[i] + "'";
            return false;
        }
        out.values[words[i].substr(0, eq)] = words[i].substr(eq + 1);
    }
    return true;
}

// Overwrites out even when it then fails, so its contents count only after a true result.
bool BuildInstrument(const std::string& name, const std::string& kind, const Params& params, ModSample& out,
                     std::string& error) {
    out = ModSample();
    out.name = name;
    out.volume = int(params.Number("vol", 64));
    if (out.volume < 0 || out.volume > 64) {
        error = "vol must be 0..64";
        return false;
    }
    bool ok;
    if (kind == "tone")
        ok = BuildTone(params, out, error);
    else if (kind == "drum")
        ok = BuildDrum(params, out, error);
    else {
        error = "instrument kind must be tone or drum";
        return false;
    }
    // Module headers store lengths as 16-bit counts of two-byte words, hence 65535 * 2. Drums, at
    // 2 seconds or less, stay far below this.
    if (ok && out.data.size() > 131070) {
        error = "sample longer than a module allows";
        return false;
    }
    return ok;
}

// For 32 samples, 8363 / 32 is about 261.3 Hz, which rounds to 60. Doubling the cycle lowers the
// result by 12.
int BaseNoteForCycle(int cycle) {
    double hz = TrackerRateC2 / cycle;
    return int(std::lround(69.0 + 12.0 * std::log2(hz / 440.0)));
}

// Computes coefficients only and leaves the stored samples alone, so call it before the first
// Step. Cutoff is held to 0.49 of the rate and q to at least 0.1.
void Biquad::Set(Kind kind, double cutoff, double rate, double q) {
    double w = 2.0 * Pi * std::min(cutoff, rate * 0.49) / rate;
    double cw = std::cos(w), alpha = std::sin(w) / (2.0 * std::max(0.1, q));
    double a0 = 1.0 + alpha;
    switch (kind) {
    case LowPass:
        b0 = (1.0 - cw) / 2.0;
        b1 = 1.0 - cw;
        b2 = b0;
        break;
    case HighPass:
        b0 = (1.0 + cw) / 2.0;
        b1 = -(1.0 + cw);
        b2 = b0;
        break;
    case BandPass:
        b0 = alpha;
        b1 = 0.0;
        b2 = -alpha;
        break;
    }
    // Dividing by a0 here lets Step do without it; a1 and a2 are divided as they are set.
    b0 /= a0;
    b1 /= a0;
    b2 /= a0;
    a1 = -2.0 * cw / a0;
    a2 = (1.0 - alpha) / a0;
}

double Biquad::Step(double in) {
    double out = b0 * in + b1 * x1 + b2 * x2 - a1 * y1 - a2 * y2;
    // Older values move first; storing in or out before these shifts would lose the previous
    // sample.
    x2 = x1;
    x1 = in;
    y2 = y1;
    y1 = out;
    return out;
}

double Noise::Next() {
    // xorshift32: the same noise on every build.
    state ^= state << 13;
    // State must never be set to zero, because shifts and xors would keep it there. From any other
    // start it never reaches zero.
    state ^= state >> 17;
    state ^= state << 5;
    return (state / 4294967295.0) * 2.0 - 1.0;
}

void RemoveDc(std::vector<double>& s, double rate, double cutoff) {
    double r = std::exp(-2.0 * Pi * cutoff / rate);
    double prevIn = 0.0, prevOut = 0.0;
    for (double& v : s) {
        double o = v - prevIn + r * prevOut;
        // Since v refers to the element itself, the input must be saved before the output replaces
        // it.
        prevIn = v;
        prevOut = o;
        v = o;
    }
}

void NormalisePeak(std::vector<double>& s, double peak) {
    double top = 0.0;
    for (double v : s) top = std::max(top, std::fabs(v));
    // A silent or empty sound is left as it is, which avoids dividing by zero.
    if (top <= 0.0) return;
    for (double& v : s) v *= peak / top;
}

// The outermost sample is multiplied by 0: a fade of 4 scales by 0, 0.25, 0.5 and 0.75. A length
// of 0 skips that end.
void FadeEnds(std::vector<double>& s, int fadeIn, int fadeOut) {
    int n = int(s.size());
    for (int i = 0; i < fadeIn && i < n; ++i) s[i] *= double(i) / fadeIn;
    for (int i = 0; i < fadeOut && i < n; ++i) s[n - 1 - i] *= double(i) / fadeOut;
}
