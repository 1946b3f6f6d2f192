/*
 * Synthesises three kinds of drum hit sample by sample, from a sine, filtered noise or both, each
 * shaped by Envelope::Strike. Phase, noise and filters are local to the call, so a hit depends
 * only on its arguments and the same seed gives the same samples.
 */
#include "Drums.h"

#include <cmath>

#include "Envelope.h"
#include "Filter.h"
#include "Noise.h"

namespace soundgen::drums {

Signal Kick() {
    Signal out(0.32);
    double phase = 0.0;
    for (std::size_t i = 0; i < out.Size(); ++i) {
        const double t = double(i) / kSampleRate;
        // The pitch falls from 143 Hz at t = 0 towards 48 Hz; after 28 ms it is about 83 Hz.
        const double f = 48.0 + 95.0 * std::exp(-t / 0.028);
        // Phase is summed rather than taken as f * t, because f changes every sample and the
        // product would give a different pitch curve.
        phase += f / kSampleRate;
        out[i] = float(std::sin(kTwoPi * phase) * Envelope::Strike(t, 0.001, 0.11));
    }
    out.FadeOut(0.05);
    return out;
}

Signal Snare(uint32_t seed) {
    Signal out(0.22);
    Noise noise(seed);
    Filter band;
    for (std::size_t i = 0; i < out.Size(); ++i) {
        const double t = double(i) / kSampleRate;
        const double body = std::sin(kTwoPi * 185.0 * t) * Envelope::Strike(t, 0.001, 0.03);
        const double hiss = band.Band(noise.White(), 2200.0, 0.9) * Envelope::Strike(t, 0.001, 0.06);
        out[i] = float(0.5 * body + 1.1 * hiss);
    }
    out.FadeOut(0.04);
    return out;
}

Signal HiHat(uint32_t seed, bool open) {
    Signal out(open ? 0.25 : 0.07);
    Noise noise(seed);
    Filter high, soft;
    const double tau = open ? 0.08 : 0.018;
    for (std::size_t i = 0; i < out.Size(); ++i) {
        const double t = double(i) / kSampleRate;
        const float hiss = high.High(noise.White(), 7000.0, 0.8);
        out[i] = soft.Low(hiss, 12000.0) * Envelope::Strike(t, 0.0005, tau);
    }
    out.FadeOut(0.02);
    return out;
}

}  // namespace soundgen::drums
