#pragma once
#include <cstdint>
#include <vector>

#include "engine/core/EngineSystem.h"
#include "engine/core/Ref.h"
#include "engine/platform/DrawList.h"

namespace engine {

class Backend;
class Behaviour;
class Camera;
class IAlphaGroup;
class IDrawable;
class SceneObject;

// Step 10 of the frame: every enabled drawable on an active object, in hierarchy order,
// puts its geometry into the frame's draw list through the main camera; the group
// alphas above an object multiply into it. The list goes to the backend. With no main
// camera the frame is only cleared.
//
// The drawables and groups are kept in flat lists in hierarchy order, found once when
// the engine's structure version moves, so a frame walks no tree and casts nothing.
class RenderSystem : public EngineSystem {
public:
    explicit RenderSystem(Backend& backend);

    // Off: frames are neither built nor presented (tests that never look at them).
    bool bDrawFrames = true;

    void OnRender() override;

    // The list of the last frame (kept until the next one is built).
    const DrawList& drawList() const { return list_; }

private:
    // An alpha group and the nearest group above it (-1: none).
    struct GroupNode {
        Ref<Behaviour> owner;
        IAlphaGroup* group;
        int parent;
    };
    // A drawable and the nearest group above or beside it (-1: none).
    struct DrawEntry {
        Ref<Behaviour> owner;
        IDrawable* drawable;
        int group;
    };

    void Gather();
    void Gather(SceneObject& obj, int group);

    Backend& backend_;
    DrawList list_;  // cleared, not freed: steady frames allocate nothing
    std::vector<GroupNode> groups_;
    std::vector<float> groupAlphas_;
    std::vector<DrawEntry> drawables_;
    uint64_t gatheredVersion_ = 0;
};

}  // namespace engine
