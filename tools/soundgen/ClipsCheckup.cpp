/*
 * Synthesises the check-up instrument sounds by adding layers into a buffer of fixed length,
 * sample by sample or as ready-made voices. Each noise layer has its own filter, kept across the
 * loop because its output depends on earlier samples, so the samples must be computed in time
 * order. The mix levels matter relative to one another; the registry's peak sets the final
 * loudness.
 */
#include <algorithm>
#include <cmath>

#include "Clips.h"
#include "Envelope.h"
#include "Filter.h"
#include "Noise.h"
#include "Voices.h"

namespace soundgen::clips {

Signal Temperature() {
    Signal out(0.3);
    // The second beep ends at 0.145 + 0.11 = 0.255 s, inside the 0.3 s buffer.
    const double beeps[][2] = {{0.0, 0.085}, {0.145, 0.11}};  // start, length
    for (std::size_t i = 0; i < out.Size(); ++i) {
        const double t = double(i) / kSampleRate;
        for (const auto& beep : beeps) {
            const double u = t - beep[0];
            if (u < 0.0 || u > beep[1]) continue;
            // short ramps: a beep, not a click
            const double env = std::min({1.0, u / 0.004, (beep[1] - u) / 0.006});
            const double f = 2480.0;
            out[i] += float(env * (std::sin(kTwoPi * f * u) + 0.18 * std::sin(3.0 * kTwoPi * f * u)));
        }
    }
    return out;
}

Signal BloodPressure() {
    Signal out(0.86);
    Noise noise(111);
    Filter air, breath, click;
    const double squeezes[] = {0.0, 0.42};
    // Shorter than the 0.42 s between starts, so squeezes never overlap and the loop can assign
    // `airLevel` and `centre` instead of summing them.
    constexpr double kSqueeze = 0.34;
    for (std::size_t i = 0; i < out.Size(); ++i) {
        const double t = double(i) / kSampleRate;
        const float white = noise.White();
        double v = 0.0;
        double airLevel = 0.0, centre = 600.0;
        for (double start : squeezes) {
            const double u = t - start;
            if (u < 0.0 || u > kSqueeze) continue;
            const double x = u / kSqueeze;
            // the bulb is squeezed: a rubbery squish, then air rushes through the valve
            v += 0.55 * std::sin(kTwoPi * (95.0 - 25.0 * x) * u) * Envelope::Strike(u, 0.006, 0.05);
            // Rises to 1 over the first fifth, then falls as a square: at x = 0.6 it is 0.25.
            airLevel = x < 0.2 ? std::sin(0.5 * kPi * x / 0.2) : std::pow(1.0 - (x - 0.2) / 0.8, 2.0);
            centre = 600.0 + 600.0 * x;
            // the one-way valve snaps shut
            const double uc = u - 0.2;
            if (uc > 0.0) v += 0.35 * click.Band(white, 2100.0, 3.0) * Envelope::Strike(uc, 0.0003, 0.003);
        }
        // Both filters also run between squeezes, where a zero `airLevel` mutes them, so their
        // state has no gaps.
        const float hiss = air.Band(white, centre, 0.9);
        const float rush = breath.Low(white, 420.0);
        v += airLevel * (0.75 * hiss + 0.5 * rush);
        out[i] = float(v);
    }
    out.FadeOut(0.04);
    return out;
}

Signal Needle() {
    Signal out(0.36);
    // the glass barrel: a high ping and its overtone
    out.Mix(voices::Blip(3350.0, 0.3, 0.06), 0.0, 0.7f);
    out.Mix(voices::Blip(8050.0, 0.1, 0.012), 0.0, 0.25f);
    // then a tiny squirt of fluid from the tip
    Noise noise(121);
    Filter jet, hiss;
    for (std::size_t i = 0; i < out.Size(); ++i) {
        // The squirt lasts from 0.08 to 0.28 s, over before the final fade begins at 0.33 s.
        const double u = double(i) / kSampleRate - 0.08;
        if (u < 0.0 || u > 0.2) continue;
        const double x = u / 0.2;
        // Zero at both ends, so the squirt starts and stops without a step; halfway it is 0.75.
        const double env = std::pow(std::sin(kPi * x), 2.0) * (1.0 - 0.5 * x);
        const float n = noise.White();
        out[i] += float(env) * (0.35f * jet.Band(n, 5200.0 - 1200.0 * x, 1.5) + 0.15f * hiss.High(n, 8000.0));
    }
    out.FadeOut(0.03);
    return out;
}

}  // namespace soundgen::clips
