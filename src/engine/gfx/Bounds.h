/*
 * Keeps a box as centre and half size, from which the corners, the full size and the containment
 * test are derived.
 */
#pragma once
#include "engine/core/Math.h"

namespace engine {

// An axis-aligned box: its centre and half its size.
struct Bounds {
    Vector3 center;
    Vector3 extents;

    constexpr Bounds() = default;
    // Takes the full size and halves it: size 2 around centre 5 spans 4 to 6 on that axis.
    constexpr Bounds(Vector3 c, Vector3 size) : center(c), extents(size * 0.5f) {}

    constexpr Vector3 size() const { return extents * 2.f; }
    constexpr Vector3 min() const { return center - extents; }
    constexpr Vector3 max() const { return center + extents; }
    constexpr bool Contains(Vector3 p) const {
        const Vector3 lo = min(), hi = max();
        return p.x >= lo.x && p.x <= hi.x && p.y >= lo.y && p.y <= hi.y && p.z >= lo.z && p.z <= hi.z;
    }
};

}  // namespace engine
