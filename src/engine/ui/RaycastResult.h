#pragma once
#include "engine/core/Math.h"
#include "engine/core/Ref.h"

namespace engine {

class Graphic;
class SceneObject;

// One interface element under a screen point.
struct RaycastResult {
    Ref<SceneObject> gameObject;
    Ref<Graphic> graphic;
    Vector2 screenPosition;  // pixels from the bottom-left
    Vector3 worldPosition;   // on the element's plane

    bool isValid() const { return static_cast<bool>(gameObject); }
};

}  // namespace engine
