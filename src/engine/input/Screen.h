#pragma once
#include <algorithm>

#include "engine/core/Math.h"
#include "engine/core/Rect.h"
#include "engine/platform/ScreenInsets.h"

namespace engine {

// The screen in pixels, as the backend reports it (the window's drawable area, or
// the headless surface). Portrait; the reference layout is 720 × 1280.
struct Screen {
    static inline int width = 720;
    static inline int height = 1280;
    static inline float dpi = 320;
    static inline ScreenInsets safeInsets;
    // Keeps the device awake while the game runs (the backend honours it).
    static inline bool neverSleep = false;

    // The height in pixels of the largest 9:16 frame the safe area holds: the reference
    // layout's 1280 units span it, so the whole 720 × 1280 is always on screen and in
    // reach, and a screen of another shape shows more around it (never less).
    static float frameHeight() {
        const float safeWidth = static_cast<float>(width) - safeInsets.left - safeInsets.right;
        const float safeHeight = static_cast<float>(height) - safeInsets.top - safeInsets.bottom;
        return std::max(1.f, std::min(safeHeight, safeWidth * 16.f / 9.f));
    }

    // A point in screen pixels lies on the screen (edges included).
    static bool Contains(Vector2 point) {
        return point.x >= 0 && point.y >= 0 && point.x <= static_cast<float>(width) &&
               point.y <= static_cast<float>(height);
    }
    // The part of a rect in screen pixels that lies on the screen (empty when none does).
    static Rect Visible(Rect r) {
        const Vector2 lo{std::max(r.x, 0.f), std::max(r.y, 0.f)};
        const Vector2 hi{std::min(r.xMax(), static_cast<float>(width)), std::min(r.yMax(), static_cast<float>(height))};
        return hi.x < lo.x || hi.y < lo.y ? Rect{lo.x, lo.y, 0, 0} : Rect::MinMax(lo, hi);
    }
};

}  // namespace engine
