#pragma once
#include "engine/core/Math.h"

namespace engine {

// The screen in pixels, as the backend reports it (the window's drawable area, or
// the headless surface). Portrait; the reference layout is 720 × 1280.
struct Screen {
    static inline int width = 720;
    static inline int height = 1280;
    static inline float dpi = 320;
    // Keeps the device awake while the game runs (the backend honours it).
    static inline bool neverSleep = false;

    // A point in screen pixels lies on the screen (edges included).
    static bool Contains(Vector2 point) {
        return point.x >= 0 && point.y >= 0 && point.x <= static_cast<float>(width) &&
               point.y <= static_cast<float>(height);
    }
};

}  // namespace engine
