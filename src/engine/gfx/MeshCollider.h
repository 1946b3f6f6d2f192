#pragma once
#include <memory>

#include "engine/core/Behaviour.h"
#include "engine/gfx/Mesh.h"

namespace engine {

// Makes a mesh a target of Physics::Raycast. Added without a mesh, it takes its object's
// MeshFilter mesh when it wakes.
class MeshCollider : public Behaviour {
public:
    std::shared_ptr<Mesh> sharedMesh;

    void Awake() override;
};

}  // namespace engine
