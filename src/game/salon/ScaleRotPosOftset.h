#pragma once
#include <cstdint>

// How one design sits in the stencil: factors on the location's scale, an extra turn and
// an offset inside the stencil holder. A new record leaves the design as it is.
struct ScaleRotPosOftset {
    float x = 1;
    float y = 1;
    int32_t RotZ = 0;        // degrees about the viewing axis
    int32_t posOffsetX = 0;  // layout position inside the holder
    int32_t posOffsetY = 0;
    bool izduzena = true;    // keep the design's proportions: one location ratio on both axes
};
