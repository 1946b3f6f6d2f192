#pragma once
#include <cstddef>

#include "Signal.h"

namespace soundgen {

// Renders a seamless loop of `length` samples. `sample(i)` is called for i = 0 .. 2·length-1
// and must describe a periodic sound (period `length`: whole oscillator cycles, LoopNoise);
// the first lap only warms up the filters and is dropped, so the kept lap starts in
// exactly the state in which it ends.
template <typename SampleFn>
Signal RenderLoop(std::size_t length, SampleFn&& sample) {
    Signal out = Signal::OfSamples(2 * length);
    for (std::size_t i = 0; i < 2 * length; ++i) out[i] = sample(i);
    out.KeepLast(length);
    return out;
}

}  // namespace soundgen
