#include "engine/gfx/MeshCollider.h"

#include "engine/core/SceneObject.h"
#include "engine/gfx/MeshFilter.h"

namespace engine {

void MeshCollider::Awake() {
    if (sharedMesh) return;
    if (auto* filter = gameObject().GetComponent<MeshFilter>()) sharedMesh = filter->mesh;
}

}  // namespace engine
