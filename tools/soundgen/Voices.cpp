/*
 * Builds single notes sample by sample at kSampleRate, in two ways. Struck sounds sum decaying
 * sines worked out directly from the sample's time, then fade the tail, since the decay may not
 * have run out where the clip ends. Held sounds let an envelope set the clip length from the hold
 * time, and draw on oscillators and a filter that are stepped once per sample, in order. Nothing
 * is shared between calls.
 */
#include "Voices.h"

#include <algorithm>
#include <array>
#include <cmath>

#include "Envelope.h"
#include "Filter.h"
#include "Noise.h"
#include "Oscillator.h"

namespace soundgen::voices {

// Twelve steps double the pitch: 81 gives 880 Hz, 57 gives 220 Hz. Fractions give the pitches
// between keys.
double NoteHz(double midi) { return 440.0 * std::pow(2.0, (midi - 69.0) / 12.0); }

Signal Bell(double hz, double seconds, double brightness) {
    struct Partial {
        double ratio, gain, tau;
    };
    // Ratios of a small bar bell; the 2.0 and 3.0 keep it sounding in tune.
    const std::array<Partial, 5> partials{{
        {1.0, 1.0, 0.45}, {2.0, 0.45, 0.22}, {3.0, 0.22, 0.12}, {4.17, 0.16, 0.07}, {5.43, 0.10, 0.045}}};
    Signal out(seconds);
    for (std::size_t k = 0; k < partials.size(); ++k) {
        const Partial& p = partials[k];
        const double f = hz * p.ratio;
        // A sine above half the sample rate would fold back as a wrong, lower pitch, so partials
        // over 19845 Hz are dropped. At 4000 Hz the last one (21720 Hz) goes and the fourth (16680
        // Hz) stays.
        if (f > 0.45 * kSampleRate) continue;
        // The fundamental keeps its level; the others are scaled by 0.3 at brightness 0, 1.0 at
        // 0.5 and 1.7 at 1.
        const double gain = k == 0 ? p.gain : p.gain * (0.3 + 1.4 * brightness);
        // Short notes ring down faster: 0.3 s uses 0.7 of each time constant, and from 0.48 s up
        // the full value applies.
        const double tau = p.tau * std::min(1.0, seconds / 0.6 + 0.2);
        for (std::size_t i = 0; i < out.Size(); ++i) {
            const double t = double(i) / kSampleRate;
            out[i] += float(gain * std::sin(kTwoPi * f * t) * Envelope::Strike(t, 0.002, tau));
        }
    }
    out.Scale(0.55f);
    // Notes shorter than about 0.13 s fade over 30% of their length, so the fade cannot swallow
    // the strike.
    out.FadeOut(std::min(0.04, seconds * 0.3));
    return out;
}

// The two overtones decay 8 and 28 times faster than the body, so they colour the attack and leave
// a nearly plain sine behind.
Signal Marimba(double hz, double seconds) {
    Signal out(seconds);
    for (std::size_t i = 0; i < out.Size(); ++i) {
        const double t = double(i) / kSampleRate;
        const double body = std::sin(kTwoPi * hz * t) * Envelope::Strike(t, 0.003, 0.28);
        const double over = 0.35 * std::sin(kTwoPi * hz * 3.93 * t) * Envelope::Strike(t, 0.002, 0.035);
        const double high = 0.12 * std::sin(kTwoPi * hz * 9.2 * t) * Envelope::Strike(t, 0.001, 0.01);
        out[i] = float(0.7 * (body + over + high));
    }
    out.FadeOut(std::min(0.04, seconds * 0.3));
    return out;
}

Signal Blip(double hz, double seconds, double tau) {
    Signal out(seconds);
    for (std::size_t i = 0; i < out.Size(); ++i) {
        const double t = double(i) / kSampleRate;
        out[i] = float(std::sin(kTwoPi * hz * t) * Envelope::Strike(t, 0.0015, tau));
    }
    out.FadeOut(std::min(0.02, seconds * 0.3));
    return out;
}

// One noise source supplies five phases, the detune, then a value per sample. Adding or reordering
// draws changes the sound that existing seeds give.
Signal Clink(double hz, uint32_t seed) {
    Noise noise(seed);
    struct Partial {
        double ratio, gain, tau;
    };
    // Thin metal disc: strongly inharmonic, short ring.
    const std::array<Partial, 5> partials{{
        {1.0, 1.0, 0.11}, {1.59, 0.7, 0.08}, {2.14, 0.5, 0.06}, {2.65, 0.35, 0.045}, {3.42, 0.22, 0.03}}};
    Signal out(0.22);
    std::array<double, 5> phase{};
    for (double& p : phase) p = noise.Uniform(0.0, 1.0);
    // Shared by all partials, so the pitch moves by up to 3% while the ratios between them hold.
    const double detune = noise.Uniform(0.97, 1.03);
    Filter tick;
    for (std::size_t i = 0; i < out.Size(); ++i) {
        const double t = double(i) / kSampleRate;
        double v = 0.0;
        for (std::size_t k = 0; k < partials.size(); ++k) {
            const double f = hz * partials[k].ratio * detune;
            if (f > 0.45 * kSampleRate) continue;
            // The phase is in whole turns, hence inside the kTwoPi factor. A partial may start
            // mid-wave, so the short attack is what brings it up from silence.
            v += partials[k].gain * std::sin(kTwoPi * (f * t + phase[k])) * Envelope::Strike(t, 0.0008, partials[k].tau);
        }
        // the contact click
        v += 0.5 * tick.High(noise.White(), 5000.0) * Envelope::Strike(t, 0.0002, 0.0015);
        out[i] = float(v * 0.3);
    }
    out.FadeOut(0.03);
    return out;
}

Signal SoftLead(double hz, double held) {
    const Envelope env(0.025, 0.25, 0.7, 0.12);
    Signal out(env.Length(held));
    Oscillator tri(Wave::Triangle), fundamental(Wave::Sine), octave(Wave::Sine);
    Filter tone;
    for (std::size_t i = 0; i < out.Size(); ++i) {
        const double t = double(i) / kSampleRate;
        // vibrato creeps in after a quarter second, as a singer would
        const double depth = 0.004 * std::clamp((t - 0.25) / 0.3, 0.0, 1.0);
        // The pitch changes from sample to sample, so it goes to the oscillators step by step;
        // sin(kTwoPi * f * t) would rescale all the phase already passed. At full depth, reached
        // at 0.55 s, 440 Hz swings by 1.76 Hz.
        const double f = hz * (1.0 + depth * std::sin(kTwoPi * 5.2 * t));
        const float raw = 0.55f * tri.Next(f) + 0.35f * fundamental.Next(f) + 0.12f * octave.Next(2.0 * f);
        out[i] = tone.Low(raw, 3200.0) * env.At(t, held);
    }
    return out;
}

Signal Pad(double hz, double held) {
    const Envelope env(0.3, 0.6, 0.8, 0.5);
    Signal out(env.Length(held));
    Oscillator a(Wave::Triangle), b(Wave::Triangle, 0.37);
    Filter tone;
    for (std::size_t i = 0; i < out.Size(); ++i) {
        const double t = double(i) / kSampleRate;
        // The two pitches drift slowly against each other: at 440 Hz they are 441.1 and 438.9,
        // beating about twice a second.
        const float v = 0.5f * (a.Next(hz * 1.0025) + b.Next(hz / 1.0025));
        out[i] = tone.Low(v, 1400.0) * env.At(t, held);
    }
    return out;
}

Signal Bass(double hz, double held) {
    const Envelope env(0.006, 0.25, 0.55, 0.07);
    Signal out(env.Length(held));
    Oscillator sine(Wave::Sine), tri(Wave::Triangle);
    Filter tone;
    for (std::size_t i = 0; i < out.Size(); ++i) {
        const double t = double(i) / kSampleRate;
        const float v = 0.75f * sine.Next(hz) + 0.35f * tri.Next(hz);
        // a little saturation brings out harmonics a phone speaker can play
        out[i] = tone.Low(std::tanh(1.6f * v), 900.0) * env.At(t, held);
    }
    return out;
}

}  // namespace soundgen::voices
