#pragma once
#include "engine/core/Math.h"
#include "engine/core/Ref.h"
#include "engine/ui/RaycastResult.h"

namespace engine {

class SceneObject;

// The state of the pointer that an event is about; positions in pixels from the
// bottom-left. The event system keeps one per pointer and hands it to every handler;
// a handler may change `position` for its own raycasts, the next event resets it.
struct PointerEventData {
    int pointerId = 0;
    int button = 0;  // 0: the primary button or the touch itself
    Vector2 position;
    Vector2 pressPosition;
    Vector2 delta;  // since the previous event of this pointer

    // What lies under the pointer at the moment of this event, and at the press.
    RaycastResult pointerCurrentRaycast;
    RaycastResult pointerPressRaycast;

    Ref<SceneObject> pointerEnter;  // the element the pointer is over
    Ref<SceneObject> pointerPress;  // the press target, until the release (or a drag that took over)
    Ref<SceneObject> pointerDrag;   // the drag target of this press
    bool dragging = false;          // begin-drag has been sent
    bool eligibleForClick = false;  // no drag began since the press
    int clickCount = 0;             // presses in a quick series on the same target
    float clickTime = 0;            // unscaled time of the last click
};

}  // namespace engine
