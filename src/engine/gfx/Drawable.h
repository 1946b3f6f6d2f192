#pragma once
#include "engine/core/Color.h"
#include "engine/core/Math.h"
#include "engine/platform/DrawList.h"

namespace engine {

class Camera;

// What a drawable gets while the frame's draw list is built: the list, the camera
// that maps world points to screen pixels, and the product of the group alphas above.
struct DrawContext {
    DrawList& list;
    const Camera& camera;
    float groupAlpha = 1;
};

// A behaviour that puts geometry into the frame (images, texts, meshes, particles).
// The renderer visits drawables in hierarchy order: later draws over earlier.
//
// The renderer keeps last frame's geometry and draws a drawable again only when its
// transform, its interface rect, the camera or the group alpha above it moved, or when
// the drawable itself says that something else it draws from changed.
class IDrawable {
public:
    virtual ~IDrawable() = default;
    virtual void Draw(DrawContext& ctx) = 0;
    // Whether anything Draw reads besides the transform, the rect, the camera and the
    // group alpha may differ from the last Draw. True is always correct (the drawable is
    // drawn every frame); false lets the renderer keep its geometry.
    virtual bool DrawInputsChanged() const { return true; }
};

// What a drawable remembers of a texture it drew: a new image (an assigned texture,
// the only way a texture changes size) or another filter draws differently.
struct DrawnTexture {
    const TextureImage* image = nullptr;
    FilterMode filter = FilterMode::Bilinear;

    static DrawnTexture Of(const TextureSource* texture) {
        if (!texture) return {};
        return {&texture->image(), texture->filterMode};
    }
    bool operator==(const DrawnTexture&) const = default;
};

// A behaviour that fades everything below its object (an interface group).
class IAlphaGroup {
public:
    virtual ~IAlphaGroup() = default;
    virtual float GroupAlpha() const = 0;
};

}  // namespace engine
