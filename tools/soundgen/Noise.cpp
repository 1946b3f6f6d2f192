/*
 * Turns one 32-bit state into repeatable noise and random numbers. The draws share that state, so
 * adding or reordering calls changes the values that follow.
 */
#include "Noise.h"

namespace soundgen {

Noise::Noise(uint32_t seed) {
    // splitmix-style scramble: nearby seeds give unrelated streams, and never zero.
    uint32_t z = seed + 0x9E3779B9u;
    z = (z ^ (z >> 16)) * 0x85EBCA6Bu;
    z = (z ^ (z >> 13)) * 0xC2B2AE35u;
    z ^= z >> 16;
    // Zero must be avoided: the shifts and xors in Next would return zero for ever.
    state_ = z ? z : 0x1234567u;
}

uint32_t Noise::Next() {
    uint32_t x = state_;
    x ^= x << 13;
    x ^= x >> 17;
    x ^= x << 5;
    state_ = x;
    return x;
}

// 24 bits fit a float exactly: 0 gives -1 and the largest value stops just short of 1.
float Noise::White() { return float(Next() >> 8) / float(1u << 23) - 1.0f; }

float Noise::Pink() {
    const float w = White();
    b0_ = 0.99765f * b0_ + w * 0.0990460f;
    b1_ = 0.96300f * b1_ + w * 0.2965164f;
    b2_ = 0.57000f * b2_ + w * 1.0526913f;
    return (b0_ + b1_ + b2_ + w * 0.1848f) * 0.25f;
}

double Noise::Uniform(double lo, double hi) { return lo + (hi - lo) * (double(Next() >> 8) / double(1u << 24)); }

int Noise::Int(int lo, int hiExclusive) {
    // An empty range returns lo without advancing the state.
    if (hiExclusive <= lo) return lo;
    return lo + int(Next() % uint32_t(hiExclusive - lo));
}

}  // namespace soundgen
