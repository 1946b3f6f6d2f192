#pragma once
#include <cstdint>

namespace soundgen {

// Seeded noise and random numbers. Our own generator (xorshift) rather than the standard
// distributions, whose output differs between library versions: every build of the game
// must write the same bytes.
class Noise {
public:
    explicit Noise(uint32_t seed);

    float White();  // uniform in [-1, 1]
    // Pink (-3 dB per octave), softer than white; Paul Kellet's economy filter.
    float Pink();
    double Uniform(double lo, double hi);
    int Int(int lo, int hiExclusive);

private:
    uint32_t Next();
    uint32_t state_;
    float b0_ = 0, b1_ = 0, b2_ = 0;
};

}  // namespace soundgen
