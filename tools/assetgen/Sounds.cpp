/*
 * Builds both button sounds from one recipe: a sum of sine partials, each dying away at its own
 * rate, under a common 2 ms fade-in.
 */
#include "tools/assetgen/Sounds.h"

#include <cmath>

namespace assetgen {
namespace {

struct Partial {
    double frequency, amplitude, decayPerSecond;
};

std::vector<int16_t> Synthesize(double seconds, std::initializer_list<Partial> partials) {
    const double pi = 3.14159265358979323846;
    const size_t count = static_cast<size_t>(seconds * SoundSampleRate);
    std::vector<int16_t> samples(count);
    for (size_t i = 0; i < count; ++i) {
        const double t = static_cast<double>(i) / SoundSampleRate;
        const double attack = std::min(1.0, t / 0.002); // no click at the start
        double v = 0;
        for (const Partial& p : partials)
            v += p.amplitude * std::exp(-p.decayPerSecond * t) * std::sin(2 * pi * p.frequency * t);
        // Amplitudes that add up to at most 1 keep the value within 16 bits; the click's 0.35 +
        // 0.18 + 0.05 = 0.58 peaks below 19006.
        samples[i] = static_cast<int16_t>(std::lround(32767.0 * attack * v));
    }
    return samples;
}

} // namespace

std::vector<int16_t> HoverTick() {
    return Synthesize(0.035, {{2400, 0.18, 140}, {3600, 0.06, 220}});
}

std::vector<int16_t> ClickSound() {
    return Synthesize(0.07, {{880, 0.35, 70}, {1320, 0.18, 110}, {2640, 0.05, 200}});
}

} // namespace assetgen
