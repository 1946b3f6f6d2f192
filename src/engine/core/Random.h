#pragma once
#include <cstdint>

namespace engine {

// The game's random numbers; seedable so that tests and the autoplay demo repeat.
class Random {
public:
    static void InitState(uint32_t seed);
    // An int in [min, maxExclusive); min when the range is empty.
    static int Range(int min, int maxExclusive);
    // A float in [min, max], both ends included.
    static float Range(float min, float max);
    static float value();  // [0, 1]
};

}  // namespace engine
