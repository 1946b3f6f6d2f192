/*
 * Computes loudness purely from the time asked for, with no running state, so levels can be
 * queried in any order.
 */
#include "Envelope.h"

#include <algorithm>
#include <cmath>

namespace soundgen {

// The three times are floored at 0.1 ms because they are used as divisors.
Envelope::Envelope(double attack, double decay, double sustain, double release)
    : attack_(std::max(attack, 1e-4)), decay_(std::max(decay, 1e-4)),
      sustain_(sustain), release_(std::max(release, 1e-4)) {}

namespace {

double HeldLevel(double t, double attack, double decay, double sustain) {
    if (t < attack) return t / attack;
    // The factor -5 leaves under 1% of the drop after `decay` seconds: with sustain 0.5 the level
    // is then about 0.503.
    return sustain + (1.0 - sustain) * std::exp(-5.0 * (t - attack) / decay);
}

}  // namespace

float Envelope::At(double t, double held) const {
    if (t < 0.0) return 0.0f;
    if (t < held) return float(HeldLevel(t, attack_, decay_, sustain_));
    const double r = (t - held) / release_;
    if (r >= 1.0) return 0.0f;
    // Release starts from the level reached at `held`, so a note let go during its attack does not
    // jump.
    const double from = HeldLevel(held, attack_, decay_, sustain_);
    // exp shape times a straight ramp so the tail lands on zero instead of creeping.
    return float(from * std::exp(-4.0 * r) * (1.0 - r));
}

float Envelope::Strike(double t, double attack, double tau) {
    if (t < 0.0) return 0.0f;
    if (t < attack) return float(t / attack);
    return float(std::exp(-(t - attack) / tau));
}

}  // namespace soundgen
