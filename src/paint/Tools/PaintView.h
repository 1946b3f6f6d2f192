#pragma once
#include <cstdint>
#include <span>
#include <vector>

#include "engine/core/Color.h"
#include "paint/Enums.h"

namespace Tintoro::Tools {

// What the paint tools work on, lent for one call: the surface, its masks, the current
// brush and the rules it paints by. The painting engine fills one from its own state;
// tests and benchmarks build one from buffers of their own. Every buffer holds 4 bytes
// per pixel, row 0 at the bottom. The tools keep nothing of it.
struct PaintView {
    struct Brush {
        std::span<const uint8_t> bytes;
        int width = 0, height = 0;
    };
    struct Rules {
        BrushProperties mode = BrushProperties::Default;
        bool additive = true;         // blend towards the target rather than copy it
        bool useBrushAlpha = true;    // blend factor from each brush pixel's alpha
        bool canDrawOnBlack = true;   // false protects opaque pure black
        bool useLockArea = false;     // stamps change only pixels flagged 1 in the lock mask
        float alphaStrength = 0.5f;   // blend factor × paint alpha when the brush alpha is not used
        engine::Color32 paintColor{255, 0, 0, 255};
        engine::Color32 clearColor{255, 255, 255, 255};
        uint8_t threshold = 128;      // tolerance of the threshold fills
        int brushSize = 24;           // a brush line stamps every (brushSize / 2 + 1)-th point
    };

    std::span<uint8_t> pixels;
    int width = 0, height = 0;
    // The fills replace it whole; the stamp reads its first byte of each slot.
    std::vector<uint8_t>* lockMask = nullptr;
    std::span<const uint8_t> paintMask;
    Brush brush;
    Rules rules;
};

}  // namespace Tintoro::Tools
