#pragma once
#include <string_view>
#include <vector>

#include "Signal.h"

namespace soundgen {

// One entry per clip the game loads. The file is `<name>.wav`; `peak` is the loudest
// sample after normalising (full scale 1), lower for long or looping sounds so that they
// sit under the short cues at equal source volume.
struct ClipRecipe {
    std::string_view name;
    Signal (*make)();
    float peak;
};

const std::vector<ClipRecipe>& AllClips();

}  // namespace soundgen
