/*
 * Draws its numbers from one shared generator with a fixed starting seed, so the same calls in the
 * same order give the same results until InitState reseeds it.
 */
#include "engine/core/Random.h"

#include <random>

namespace engine {
namespace {
std::mt19937& Generator() {
    static std::mt19937 generator{12345u};
    return generator;
}
}  // namespace

void Random::InitState(uint32_t seed) { Generator().seed(seed); }

int Random::Range(int min, int maxExclusive) {
    if (maxExclusive <= min) return min;
    // The distribution includes both of its ends, hence the minus one: Range(0, 3) yields 0, 1 or
    // 2.
    std::uniform_int_distribution<int> d(min, maxExclusive - 1);
    return d(Generator());
}

float Random::Range(float min, float max) {
    if (max < min) return min;
    // 24 random bits over 2^24 - 1 steps reach both ends exactly.
    uint32_t bits = Generator()() >> 8;
    float t = static_cast<float>(bits) / static_cast<float>((1u << 24) - 1);
    return min + (max - min) * t;
}

float Random::value() { return Range(0.f, 1.f); }

}  // namespace engine
