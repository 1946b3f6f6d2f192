#pragma once
#include <limits>

#include "engine/gfx/Ray.h"
#include "engine/gfx/RaycastHit.h"

namespace engine {

// Ray tests against the MeshColliders of the loaded scenes.
class Physics {
public:
    static constexpr int kAllLayers = -1;
    // Everything but the "Ignore Raycast" layer.
    static constexpr int kDefaultRaycastLayers = ~(1 << 2);

    // The nearest hit within `maxDistance` world units on an enabled MeshCollider of an
    // active object whose layer is in `layerMask`. Triangles count from both sides.
    // False (and `hit` untouched) when nothing is hit.
    static bool Raycast(const Ray& ray, RaycastHit& hit, float maxDistance = std::numeric_limits<float>::infinity(),
                        int layerMask = kDefaultRaycastLayers);
};

}  // namespace engine
