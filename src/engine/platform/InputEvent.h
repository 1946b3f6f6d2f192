#pragma once
#include "engine/core/Math.h"
#include "engine/platform/ScreenInsets.h"

namespace engine {

enum class InputEventType {
    PointerDown,  // touch or mouse button went down
    PointerMove,
    PointerUp,
    BackKey,      // Escape or the device back key
    FocusLost,
    FocusGained,
    Pause,        // the app went to the background
    Resume,
    Quit,
    Resize,
};

// One event from the backend, positions in screen pixels from the bottom-left.
struct InputEvent {
    InputEventType type = InputEventType::PointerMove;
    Vector2 position;
    int pointerId = 0;          // 0: the primary touch or the mouse
    int width = 0, height = 0;  // Resize
    ScreenInsets safeInsets;    // Resize: what the screen hides around the game, in pixels
};

}  // namespace engine
