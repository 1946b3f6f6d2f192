#pragma once
#include <memory>
#include <vector>

#include "engine/core/Behaviour.h"
#include "engine/gfx/Drawable.h"
#include "engine/gfx/Material.h"

namespace engine {

// Draws its object's MeshFilter mesh with the material's main texture and colour.
class MeshRenderer : public Behaviour, public IDrawable {
public:
    std::shared_ptr<Material> material;

    void Draw(DrawContext& ctx) override;

private:
    std::vector<DrawVertex> scratch_;  // reused: drawing allocates only when the mesh grows
};

}  // namespace engine
