/*
 * Produces waveforms from a phase counted in cycles, computing the sample first and then moving
 * the phase on. Saw and square add PolyBlep around their jumps; sine and triangle have no jumps
 * and go without.
 */
#include "Oscillator.h"

#include <cmath>

#include "Signal.h"

namespace soundgen {

namespace {

// Correction for a unit step at phase 0; dt is the phase increment per sample.
double PolyBlep(double t, double dt) {
    if (dt <= 0.0) return 0.0;
    if (t < dt) {
        t /= dt;
        return t + t - t * t - 1.0;
    }
    if (t > 1.0 - dt) {
        t = (t - 1.0) / dt;
        return t * t + t + t + 1.0;
    }
    return 0.0;
}

}  // namespace

Oscillator::Oscillator(Wave wave, double phase, double pulseWidth)
    : wave_(wave), phase_(phase - std::floor(phase)), width_(pulseWidth) {}

float Oscillator::Next(double hz) {
    const double dt = std::fabs(hz) / kSampleRate;
    const double t = phase_;
    double v = 0.0;
    switch (wave_) {
        case Wave::Sine:
            v = std::sin(kTwoPi * t);
            break;
        case Wave::Triangle:
            v = t < 0.25 ? 4.0 * t : (t < 0.75 ? 2.0 - 4.0 * t : 4.0 * t - 4.0);
            break;
        case Wave::Saw:
            // At the wrap, t = 0 gives -1 - (-1) = 0, halfway across the jump from 1 to -1.
            v = 2.0 * t - 1.0 - PolyBlep(t, dt);
            break;
        case Wave::Square: {
            v = t < width_ ? 1.0 : -1.0;
            v += PolyBlep(t, dt);
            // Shifts the phase so that the falling edge lands on 0: with width_ 0.25, t = 0.25
            // gives t2 = 1, which wraps to 0.
            double t2 = t + 1.0 - width_;
            v -= PolyBlep(t2 - std::floor(t2), dt);
            break;
        }
    }
    phase_ += hz / kSampleRate;
    // Using floor also brings a phase driven below zero by a negative hz back into range.
    phase_ -= std::floor(phase_);
    return float(v);
}

}  // namespace soundgen
