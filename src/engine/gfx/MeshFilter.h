#pragma once
#include <memory>

#include "engine/core/Behaviour.h"
#include "engine/gfx/Mesh.h"

namespace engine {

// Holds the mesh that its object's MeshRenderer draws.
class MeshFilter : public Behaviour {
public:
    std::shared_ptr<Mesh> mesh;
};

}  // namespace engine
