#pragma once
#include "engine/core/EngineSystem.h"
#include "engine/platform/DrawList.h"

namespace engine {

class Backend;
class Camera;
class SceneObject;

// Step 10 of the frame: every enabled drawable on an active object, in hierarchy order,
// puts its geometry into the frame's draw list through the main camera; the group
// alphas above an object multiply into it. The list goes to the backend. With no main
// camera the frame is only cleared.
class RenderSystem : public EngineSystem {
public:
    explicit RenderSystem(Backend& backend);

    // Off: frames are neither built nor presented (tests that never look at them).
    bool bDrawFrames = true;

    void OnRender() override;

    // The list of the last frame (kept until the next one is built).
    const DrawList& drawList() const { return list_; }

private:
    void Visit(SceneObject& obj, const Camera& camera, float alpha);

    Backend& backend_;
    DrawList list_;  // cleared, not freed: steady frames allocate nothing
};

}  // namespace engine
