/*
 * Registers each enabled collider in a shared list and removes it on disable, with a mesh borrowed
 * from the object's filter if none was set.
 */
#include "engine/gfx/MeshCollider.h"

#include <algorithm>

#include "engine/core/SceneObject.h"
#include "engine/gfx/MeshFilter.h"

namespace engine {

void MeshCollider::Awake() {
    if (sharedMesh) return;
    // The filter's mesh is taken once, here; a different mesh given to the filter later is not
    // picked up.
    if (auto* filter = gameObject().GetComponent<MeshFilter>()) sharedMesh = filter->mesh;
}

std::vector<Ref<MeshCollider>>& MeshCollider::Enabled() {
    static std::vector<Ref<MeshCollider>> enabled;
    return enabled;
}

void MeshCollider::OnEnable() { Enabled().emplace_back(*this); }

void MeshCollider::OnDisable() {
    auto& enabled = Enabled();
    // Removal also drops entries whose collider no longer exists.
    enabled.erase(std::remove_if(enabled.begin(), enabled.end(),
                                 [this](const Ref<MeshCollider>& c) { return !c || c.Get() == this; }),
                  enabled.end());
}

}  // namespace engine
