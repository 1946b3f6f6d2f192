#include "Pluck.h"

#include <algorithm>
#include <cmath>
#include <vector>

#include "Filter.h"
#include "Noise.h"

namespace soundgen {

Signal Pluck::Play(double hz, double seconds, uint32_t seed, double brightness, double sustain) {
    Signal out(seconds);
    // The averaging filter in the loop adds half a sample of delay.
    const double period = double(kSampleRate) / hz - 0.5;
    const auto length = std::size_t(std::ceil(period)) + 2;
    std::vector<float> line(length, 0.0f);

    Noise noise(seed);
    Filter pick;
    const double pickCutoff = 600.0 + brightness * 7000.0;
    for (std::size_t i = 0; i < length; ++i) line[i] = pick.Low(noise.White(), pickCutoff);
    // No offset in the burst, or the string would settle on it and thump.
    float mean = 0.0f;
    for (float v : line) mean += v;
    mean /= float(length);
    for (float& v : line) v -= mean;

    // Loss per lap: a low note laps fewer times per second, so scale by the period to
    // keep the decay time similar across the neck.
    const double decaySeconds = 0.4 + 2.6 * sustain;
    const double lapGain = std::pow(0.001, period / (decaySeconds * kSampleRate));

    std::size_t write = 0;
    float previous = 0.0f;
    for (std::size_t i = 0; i < out.Size(); ++i) {
        // read `period` samples behind the write head, between two taps
        double readPos = double(write) - period;
        if (readPos < 0.0) readPos += double(length);
        const auto i0 = std::size_t(readPos) % length;
        const auto i1 = (i0 + 1) % length;
        const float frac = float(readPos - std::floor(readPos));
        const float sample = line[i0] + (line[i1] - line[i0]) * frac;
        out[i] = sample;
        line[write] = float(0.5f * (sample + previous) * lapGain);
        previous = sample;
        write = (write + 1) % length;
    }
    out.FadeOut(std::min(0.05, seconds * 0.2));
    return out;
}

}  // namespace soundgen
