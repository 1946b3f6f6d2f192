#include <algorithm>
#include <cmath>

#include "Clips.h"
#include "Envelope.h"
#include "Filter.h"
#include "Noise.h"

namespace soundgen::clips {

Signal ButtonClick() {
    Signal out(0.09);
    Noise noise(11);
    Filter click;
    double phase = 0.0;
    for (std::size_t i = 0; i < out.Size(); ++i) {
        const double t = double(i) / kSampleRate;
        // a rounded "tock" that drops quickly in pitch, like a finger on a soft key
        const double f = 620.0 + 900.0 * std::exp(-t / 0.006);
        phase += f / kSampleRate;
        const double body = std::sin(kTwoPi * phase) * Envelope::Strike(t, 0.0008, 0.016);
        const double tick = click.Band(noise.White(), 3200.0, 1.4) * Envelope::Strike(t, 0.0003, 0.0018);
        out[i] = float(0.85 * body + 0.9 * tick);
    }
    out.FadeOut(0.015);
    return out;
}

Signal ButtonClick2() {
    Signal out(0.07);
    Noise noise(12);
    Filter click;
    for (std::size_t i = 0; i < out.Size(); ++i) {
        const double t = double(i) / kSampleRate;
        // wood block: two partials, the upper one very short
        const double low = std::sin(kTwoPi * 1480.0 * t) * Envelope::Strike(t, 0.0005, 0.012);
        const double high = 0.45 * std::sin(kTwoPi * 3950.0 * t) * Envelope::Strike(t, 0.0003, 0.004);
        const double tick = click.High(noise.White(), 4000.0) * Envelope::Strike(t, 0.0002, 0.001);
        out[i] = float(0.8 * low + high + 0.5 * tick);
    }
    out.FadeOut(0.015);
    return out;
}

Signal PopUpShow() {
    Signal out(0.17);
    double phase = 0.0;
    for (std::size_t i = 0; i < out.Size(); ++i) {
        const double t = double(i) / kSampleRate;
        // a bubble popping: the pitch leaps up and the sound is gone almost at once
        const double f = 330.0 + 900.0 * (1.0 - std::exp(-t / 0.025));
        phase += f / kSampleRate;
        const double env = Envelope::Strike(t, 0.004, 0.04);
        out[i] = float(env * (std::sin(kTwoPi * phase) + 0.18 * std::sin(2.0 * kTwoPi * phase)));
    }
    out.FadeOut(0.03);
    return out;
}

namespace {

// Band-passed noise whose centre moves from `fromHz` to `toHz` (exponentially) while its
// loudness follows a sine hump peaking at `peakAt` (0..1 of the length).
Signal Swish(double seconds, double fromHz, double toHz, double peakAt, double q, uint32_t seed) {
    Signal out(seconds);
    Noise noise(seed);
    Filter band, body;
    for (std::size_t i = 0; i < out.Size(); ++i) {
        const double x = double(i) / double(out.Size());
        const double centre = fromHz * std::pow(toHz / fromHz, x);
        const double hump = x < peakAt ? std::sin(0.5 * kPi * x / peakAt)
                                       : std::cos(0.5 * kPi * (x - peakAt) / (1.0 - peakAt));
        const float n = noise.White();
        const float air = band.Band(n, centre, q);
        const float rumble = body.Low(n, centre * 0.35, 0.7);
        out[i] = float(hump * hump) * (air + 0.35f * rumble);
    }
    out.FadeIn(0.005);
    out.FadeOut(0.02);
    return out;
}

}  // namespace

Signal PopUpHide() { return Swish(0.36, 2600.0, 420.0, 0.3, 1.3, 21); }

Signal ShowDecorationMenu() { return Swish(0.24, 700.0, 2800.0, 0.65, 1.6, 22); }

Signal HideDecorationMenu() { return Swish(0.24, 2800.0, 700.0, 0.35, 1.6, 23); }

}  // namespace soundgen::clips
