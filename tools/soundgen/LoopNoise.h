#pragma once
#include <cstddef>
#include <cstdint>
#include <vector>

namespace soundgen {

// White noise that repeats exactly every `period` samples. A looping clip built only
// from periodic parts (this noise, oscillators with whole cycles per loop) joins its end
// to its start without a seam once its filters have settled; see Loop.h.
class LoopNoise {
public:
    LoopNoise(std::size_t period, uint32_t seed);
    float At(std::size_t i) const { return table_[i % table_.size()]; }

private:
    std::vector<float> table_;
};

}  // namespace soundgen
