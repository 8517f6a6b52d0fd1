/*
 * Turns a text description of sound effects into sample buffers. LoadEffects first parses the
 * whole source into a list of pending effects, each with its layers, and only then has Render
 * synthesise them, so a syntax error is reported before any rendering starts. Render adds an
 * effect's layers into one buffer at their own start times; LoadEffects then applies the optional
 * saturation and sets the peak level. Errors travel back as a false result with a message.
 */
#include "effects.h"

#include "synth.h"

#include <algorithm>
#include <cmath>
#include <fstream>
#include <sstream>

namespace {

constexpr double Pi = 3.14159265358979323846;

struct Layer {
    Params p;
};

// Splits "0,4,7" into 0, 4 and 7. The result has at least one entry, which Render needs when it
// indexes the steps.
std::vector<double> ParseSteps(const std::string& text) {
    std::vector<double> out;
    std::stringstream in(text);
    std::string item;
    while (std::getline(in, item, ',')) out.push_back(std::atof(item.c_str()));
    if (out.empty()) out.push_back(0.0);
    return out;
}

// Band-limited waves by their harmonics, so no partial folds back below the rate's half.
double Wave(const std::string& wave, double phase, double freq, double duty) {
    if (wave == "sine") return std::sin(phase);
    double sum = 0.0;
    // At 440 Hz this is int(9922.5 / 440) = 22 harmonics. The inner max avoids dividing by tiny
    // frequencies, the outer one keeps the fundamental.
    int top = std::max(1, int(EffectRate * 0.45 / std::max(1.0, freq)));
    for (int k = 1; k <= top; ++k) {
        double a;
        if (wave == "saw")
            a = 1.0 / k;
        else if (wave == "square")
            a = std::sin(Pi * k * duty) / k * 2.0;
        else if (wave == "triangle")
            a = (k % 2) ? ((k / 2) % 2 ? -1.0 : 1.0) / (double(k) * k) : 0.0;
        else
            a = 0.0;
        if (a != 0.0) sum += a * std::sin(phase * k);
    }
    // The triangle's 1/k² terms add up to about 1.23 at the peak, so 0.81 brings it close to 1.
    return sum * (wave == "triangle" ? 0.81 : 0.6);
}

bool Render(const std::vector<Layer>& layers, std::vector<double>& out, std::string& error) {
    double end = 0.0;
    // The defaults for at and len must match those in the layer loop below, or the buffer would
    // not fit the layers.
    for (const Layer& l : layers) end = std::max(end, l.p.Number("at", 0) + l.p.Number("len", 0.1));
    if (end <= 0.0 || end > 3.0) {
        error = "an effect lasts between 0 and 3 seconds";
        return false;
    }
    out.assign(size_t(std::ceil(end * EffectRate)) + 1, 0.0);
    // Counts up for each layer, tone layers included, so two noise layers of one effect start from
    // different states, yet the same ones in every run.
    uint32_t seed = 1;
    for (const Layer& l : layers) {
        const Params& p = l.p;
        std::string wave = p.Text("wave", "sine");
        if (wave != "sine" && wave != "triangle" && wave != "square" && wave != "saw" && wave != "noise") {
            error = "unknown wave " + wave;
            return false;
        }
        double at = p.Number("at", 0), len = p.Number("len", 0.1);
        double f0 = p.Number("f0", 440), f1 = p.Number("f1", f0);
        double vol = p.Number("vol", 1.0);
        // The lower limits on attack and release keep the envelope's divisions away from zero.
        double attack = std::max(0.001, p.Number("attack", 0.003));
        double release = std::max(0.002, p.Number("release", 0.02));
        double decay = p.Number("decay", 0.0);
        double vibRate = p.Number("vibrate", 0), vibDepth = p.Number("vibdepth", 0);
        double duty = p.Number("duty", 0.5);
        double q = p.Number("q", 0.7);
        std::vector<double> steps = ParseSteps(p.Text("notes", "0"));
        // With the default attack and release, a len below 0.023 is refused. The sweep takes the
        // ratio f1 / f0 to a power, so both must be positive.
        if (len <= 0 || f0 <= 0 || f1 <= 0 || attack + release > len) {
            error = "a layer needs a length above its attack and release, and positive frequencies";
            return false;
        }
        if (std::max(f0, f1) > EffectRate * 0.4) {
            error = "frequencies stay below 40% of the rate";
            return false;
        }
        Noise noise;
        noise.state = 0x9E3779B9u * seed++;
        Biquad filter;
        double phase = 0.0;
        int first = int(at * EffectRate), count = int(len * EffectRate);
        for (int n = 0; n < count; ++n) {
            double t = double(n) / EffectRate;
            double x = t / len;
            // With three notes, x = 0.5 gives int(1.5) = 1, the second note.
            int step = std::min(int(steps.size()) - 1, int(x * steps.size()));
            // The sweep is even in pitch, not in Hz: from 400 to 800 it passes about 566 halfway.
            double freq = f0 * std::pow(f1 / f0, x) * std::pow(2.0, steps[step] / 12.0);
            if (vibRate > 0) freq *= std::pow(2.0, vibDepth / 12.0 * std::sin(2 * Pi * vibRate * t));
            double env = std::min(1.0, t / attack) * std::min(1.0, (len - t) / release);
            if (decay > 0) env *= std::exp(-t / decay);
            double v;
            if (wave == "noise") {
                filter.Set(Biquad::BandPass, freq, EffectRate, q);
                v = filter.Step(noise.Next()) * 1.5;
            } else {
                // Phase is accumulated from the current frequency, so sweeps, note steps and
                // vibrato bend the wave without a jump.
                phase += 2.0 * Pi * freq / EffectRate;
                v = Wave(wave, phase, freq, duty);
            }
            size_t index = size_t(first + n);
            // A negative start makes first + n negative, which wraps to a huge index and is
            // dropped here too.
            if (index < out.size()) out[index] += vol * env * v;
        }
    }
    RemoveDc(out, EffectRate, 20.0);
    FadeEnds(out, int(0.001 * EffectRate), int(0.005 * EffectRate));
    return true;
}

}  // namespace

bool LoadEffects(const std::string& path, std::vector<Effect>& effects, std::string& error) {
    std::ifstream in(path);
    if (!in) {
        error = path + ": cannot open";
        return false;
    }
    // Keeps the statement's line, so that an error found while rendering can still point at the
    // effect.
    struct Pending {
        Effect effect;
        double peak = -3.0;
        double drive = 0.0;
        std::vector<Layer> layers;
        int line = 0;
    };
    std::vector<Pending> pending;
    std::string text;
    int number = 0;
    auto fail = [&](int line, const std::string& message) {
        error = path + ":" + std::to_string(line) + ": " + message;
        return false;
    };
    while (std::getline(in, text)) {
        ++number;
        size_t hash = text.find('#');
        if (hash != std::string::npos) text.erase(hash);
        std::stringstream words(text);
        std::vector<std::string> w;
        std::string word;
        while (words >> word) w.push_back(word);
        if (w.empty()) continue;
        std::string message;
        if (w[0] == "effect") {
            if (w.size() < 3) return fail(number, "effect <id> <file> [peak=dB]");
            Pending p;
            p.effect.id = std::atoi(w[1].c_str());
            p.effect.file = w[2];
            p.line = number;
            Params params;
            if (!ParseParams(w, 3, params, message)) return fail(number, message);
            p.peak = params.Number("peak", -3.0);
            p.drive = params.Number("drive", 0.0);
            pending.push_back(p);
        } else if (w[0] == "layer") {
            if (pending.empty()) return fail(number, "layer before any effect");
            Layer layer;
            if (!ParseParams(w, 1, layer.p, message)) return fail(number, message);
            pending.back().layers.push_back(layer);
        } else {
            return fail(number, "unknown statement " + w[0]);
        }
    }
    // Until here the caller's list is untouched; a rendering error later leaves it with the
    // effects finished so far.
    effects.clear();
    for (Pending& p : pending) {
        if (p.layers.empty()) return fail(p.line, "effect without layers");
        std::string message;
        if (!Render(p.layers, p.effect.samples, message)) return fail(p.line, message);
        if (p.drive > 0) {
            // Soft saturation: fuller and louder for the same peak.
            NormalisePeak(p.effect.samples, 1.0);
            for (double& v : p.effect.samples) v = std::tanh(v * p.drive) / std::tanh(p.drive);
        }
        // Decibels to amplitude: -3 gives about 0.708.
        NormalisePeak(p.effect.samples, std::pow(10.0, p.peak / 20.0));
        effects.push_back(p.effect);
    }
    return true;
}
