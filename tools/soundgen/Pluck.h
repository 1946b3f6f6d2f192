#pragma once
#include <cstdint>

#include "Signal.h"

namespace soundgen {

// A plucked string (Karplus-Strong): a burst of noise circulating in a delay line one
// period long, softened a little on every lap. Sounds like a nylon string or ukulele.
class Pluck {
public:
    // `brightness` 0..1 shapes the pick (soft thumb .. hard pick); `sustain` 0..1 is how
    // slowly the string dies away.
    static Signal Play(double hz, double seconds, uint32_t seed, double brightness = 0.5, double sustain = 0.5);
};

}  // namespace soundgen
