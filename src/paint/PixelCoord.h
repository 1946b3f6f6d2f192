#pragma once
#include <cstdint>
#include <limits>

namespace Tintoro {

// The integer part (toward zero) of a position in surface pixels, as stamp centres and
// seeds take it. Values beyond the integer range are clamped and NaN gives 0, so no
// input is undefined behaviour.
inline int PixelCoord(float v) {
    if (!(v == v)) return 0;
    if (v <= static_cast<float>(std::numeric_limits<int>::min())) return std::numeric_limits<int>::min();
    if (v >= static_cast<float>(std::numeric_limits<int>::max())) return std::numeric_limits<int>::max();
    return static_cast<int>(v);
}

}  // namespace Tintoro
