#pragma once
#include <memory>
#include <vector>

#include "engine/core/Behaviour.h"
#include "engine/core/Ref.h"
#include "engine/gfx/Mesh.h"

namespace engine {

// Makes a mesh a target of Physics::Raycast. Added without a mesh, it takes its object's
// MeshFilter mesh when it wakes. The enabled colliders are listed, in the order they were
// enabled, so that a ray tests them without walking the whole scene.
class MeshCollider : public Behaviour {
public:
    std::shared_ptr<Mesh> sharedMesh;

    void Awake() override;
    void OnEnable() override;
    void OnDisable() override;

    // The colliders enabled now; an entry may read null once its object is gone.
    static std::vector<Ref<MeshCollider>>& Enabled();
};

}  // namespace engine
