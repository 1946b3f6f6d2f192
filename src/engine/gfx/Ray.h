#pragma once
#include "engine/core/Math.h"

namespace engine {

// A half-line in world units: origin plus a unit direction (normalised when made).
struct Ray {
    Vector3 origin;
    Vector3 direction{0, 0, 1};

    constexpr Ray() = default;
    Ray(Vector3 o, Vector3 d) : origin(o), direction(d) {
        const float len = d.magnitude();
        if (len > 0) direction = d / len;
    }
    constexpr Vector3 GetPoint(float distance) const { return origin + direction * distance; }
};

}  // namespace engine
