#pragma once
#include "engine/core/Math.h"

namespace engine {

class Camera;

// A behaviour beside a graphic that can veto hits on it: a graphic whose filter answers
// false is not under the pointer, and touches pass through to what lies behind.
class ICanvasRaycastFilter {
public:
    virtual ~ICanvasRaycastFilter() = default;
    virtual bool IsRaycastLocationValid(Vector2 screenPoint, const Camera* eventCamera) const = 0;
};

}  // namespace engine
