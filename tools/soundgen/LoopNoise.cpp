/*
 * Fills one period with seeded noise up front; a zero period becomes one sample, keeping At's
 * modulo valid.
 */
#include "LoopNoise.h"

#include "Noise.h"

namespace soundgen {

LoopNoise::LoopNoise(std::size_t period, uint32_t seed) : table_(period == 0 ? 1 : period) {
    Noise noise(seed);
    for (float& v : table_) v = noise.White();
}

}  // namespace soundgen
