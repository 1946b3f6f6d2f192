#include <algorithm>
#include <cmath>
#include <vector>

#include "Clips.h"
#include "Envelope.h"
#include "Filter.h"
#include "Loop.h"
#include "LoopNoise.h"
#include "Noise.h"
#include "Oscillator.h"

namespace soundgen::clips {

namespace {

constexpr std::size_t kLoopLength = 2 * kSampleRate;  // two seconds

}  // namespace

Signal TattooMachine() {
    // The armature strikes 105 times a second: 420 samples a cycle, so two seconds hold
    // exactly 210 cycles and the loop closes on itself.
    constexpr std::size_t kCycle = 420;
    Noise phases(61);
    std::vector<float> cycle(kCycle, 0.0f);
    for (int n = 1; n <= 48; ++n) {
        const double gain = 1.0 / std::pow(double(n), 0.95);
        const double phase = phases.Uniform(0.0, 1.0);
        for (std::size_t i = 0; i < kCycle; ++i)
            cycle[i] += float(gain * std::sin(kTwoPi * (n * double(i) / kCycle + phase)));
    }
    float peak = 0.0f;
    for (float v : cycle) peak = std::max(peak, std::fabs(v));
    for (float& v : cycle) v /= peak;

    const LoopNoise rattle(kLoopLength, 62);
    Filter body, buzz, metal;
    Signal out = RenderLoop(kLoopLength, [&](std::size_t i) {
        const std::size_t j = i % kLoopLength;
        const double t = double(j) / kSampleRate;
        const double x = double(j % kCycle) / kCycle;
        // whole cycles per loop: 1.5 Hz and 0.5 Hz drift of the hand and the motor
        const double wobble = 1.0 + 0.06 * std::sin(kTwoPi * 1.5 * t) + 0.03 * std::sin(kTwoPi * 0.5 * t);
        const float tone = buzz.Low(cycle[j % kCycle], 3800.0, 0.8);
        const float hum = float(0.35 * std::sin(kTwoPi * 52.5 * t));
        // the armature's metal contact chatters at the start of every cycle
        const float chatter = metal.Band(rattle.At(j), 4200.0, 1.5) * float(std::exp(-x / 0.12));
        const float mix = float(wobble) * (0.75f * tone + 0.5f * chatter) + hum;
        return body.High(mix, 60.0);
    });
    return out;
}

Signal Laser() {
    const LoopNoise crackle(kLoopLength, 71);
    Oscillator saw(Wave::Saw), whine(Wave::Sine), sub(Wave::Sine);
    Filter wah, spark, smooth;
    Signal out = RenderLoop(kLoopLength, [&](std::size_t i) {
        const std::size_t j = i % kLoopLength;
        const double t = double(j) / kSampleRate;
        // every rate below is a whole number of cycles in two seconds
        const double f = 220.0 * (1.0 + 0.006 * std::sin(kTwoPi * 8.0 * t));
        const double centre = 1300.0 * std::pow(2.0, 0.8 * std::sin(kTwoPi * 4.0 * t));
        const float hum = wah.Band(saw.Next(f), centre, 3.0);
        const double pulse = 0.55 + 0.45 * std::sin(kTwoPi * 16.0 * t);
        const float high = float(0.22 * pulse) * whine.Next(1760.0 * (1.0 + 0.003 * std::sin(kTwoPi * 8.0 * t)));
        const float low = 0.25f * sub.Next(110.0);
        const float n = crackle.At(j);
        const float pops = std::fabs(n) > 0.997f ? n : 0.0f;
        const float sparks = 0.6f * spark.Band(pops, 5200.0, 2.0);
        return smooth.Low(0.9f * hum + high + low + sparks, 6500.0);
    });
    return out;
}

Signal Cotton() {
    Signal out(0.85);
    Noise noise(81), grainNoise(82);
    Filter soft, fibre, grainSmooth, rumble;
    float grain = 0.0f;
    for (std::size_t i = 0; i < out.Size(); ++i) {
        const double x = double(i) / double(out.Size());
        // three strokes back and forth, each pressing then lifting
        const double stroke = std::pow(std::sin(kPi * x * 3.0), 2.0);
        const double press = 0.25 + 0.75 * stroke;
        if (i % 120 == 0) grain = float(grainNoise.Uniform(0.4, 1.0));
        const float roughness = grainSmooth.Low(grain, 60.0);
        const float n = noise.Pink();
        const float brush = soft.Low(n * 3.0f, 700.0 + 1900.0 * stroke, 0.6);
        const float scratch = fibre.Band(noise.White(), 4800.0, 1.0) * roughness;
        // pink noise drifts slowly; keep that out of the speaker
        out[i] = rumble.High(float(press) * (brush + 0.18f * scratch), 90.0);
    }
    out.FadeIn(0.03);
    out.FadeOut(0.06);
    return out;
}

Signal RemoveStencil() {
    Signal out(0.66);
    Noise noise(91);
    Filter crackleBand, bed, flapTone;
    const double peelEnd = 0.5;
    for (std::size_t i = 0; i < out.Size(); ++i) {
        const double t = double(i) / kSampleRate;
        const double x = std::min(1.0, t / peelEnd);
        double v = 0.0;
        if (t < peelEnd) {
            // the adhesive lets go in tiny clicks, faster and faster as the peel speeds up
            const double rate = 350.0 + 1800.0 * x;
            float impulse = 0.0f;
            if (noise.Uniform(0.0, 1.0) < rate / kSampleRate) impulse = float(noise.Uniform(-1.0, 1.0));
            const float crackle = crackleBand.Band(impulse * 6.0f, 2600.0 + 900.0 * x, 1.4);
            const float tear = bed.Band(noise.White(), 1000.0 * std::pow(3.2, x), 1.2);
            const double env = std::min(1.0, t / 0.015) * (0.7 + 0.3 * x) * std::min(1.0, (peelEnd - t) / 0.03);
            v = env * (crackle + 0.3 * tear);
        }
        // the paper flaps free
        const double tf = t - peelEnd - 0.015;
        if (tf > 0.0) {
            const float thump = flapTone.Low(noise.White(), 500.0);
            v += Envelope::Strike(tf, 0.004, 0.03) * (0.9 * thump + 0.35 * std::sin(kTwoPi * 140.0 * tf));
        }
        out[i] = float(v);
    }
    out.FadeOut(0.03);
    return out;
}

}  // namespace soundgen::clips
