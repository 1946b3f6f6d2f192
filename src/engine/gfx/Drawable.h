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
class IDrawable {
public:
    virtual ~IDrawable() = default;
    virtual void Draw(DrawContext& ctx) = 0;
};

// A behaviour that fades everything below its object (an interface group).
class IAlphaGroup {
public:
    virtual ~IAlphaGroup() = default;
    virtual float GroupAlpha() const = 0;
};

}  // namespace engine
