#pragma once
#include "engine/core/Math.h"

namespace engine {

enum class TouchPhase { Began, Moved, Stationary, Ended, Canceled };

// One finger on the screen in this frame; position in pixels from the bottom-left.
struct Touch {
    int fingerId = 0;
    Vector2 position;
    Vector2 deltaPosition;  // since the last frame
    TouchPhase phase = TouchPhase::Began;
};

}  // namespace engine
