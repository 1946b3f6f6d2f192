#pragma once
#include <cstdint>
#include <memory>
#include <vector>

#include "engine/core/RowSpan.h"
#include "engine/platform/TextureBinding.h"

namespace engine {

// A texture's pixels as a backend sees them: RGBA8, width × height × 4 bytes, row 0 at
// the bottom, and a version that moves whenever they change. A texture keeps its pixels
// in one and shares it with every frame that draws it, so a frame a backend keeps can be
// drawn after the texture itself is gone.
struct TextureImage {
    int width = 1;
    int height = 1;
    std::vector<uint8_t> pixels;
    uint64_t version = 1;
    // The rows changed since the backend copy last caught up with `version` (all of them
    // after a full change); a fresh copy takes every row whatever this says. The copy
    // that catches up clears it, on a const image like the binding.
    mutable RowSpan changedRows;
    // The backend's uploaded copy, released with the pixels. Drawing sets it on a const
    // image since it does not change the pixels.
    mutable std::unique_ptr<TextureBinding> binding;
};

}  // namespace engine
