#pragma once
#include "engine/core/Math.h"
#include "engine/core/Ref.h"

namespace engine {

class MeshCollider;
class Transform;

// What a ray hit: the world point, the distance along the ray (world units), the
// interpolated texture coordinate of the mesh at that point (0..1) and the collider.
struct RaycastHit {
    Vector3 point;
    Vector3 normal;  // of the hit triangle, facing the ray
    float distance = 0;
    Vector2 textureCoord;
    int triangleIndex = -1;
    Ref<MeshCollider> collider;
    Ref<Transform> transform;
};

}  // namespace engine
