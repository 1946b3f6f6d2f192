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
class Transform;

// Step 10 of the frame: every enabled drawable on an active object, in hierarchy order,
// puts its geometry into the frame's draw list through the main camera; the group
// alphas above an object multiply into it. The list goes to the backend. With no main
// camera the frame is only cleared.
//
// The frame is retained. The drawables and groups are kept in flat lists in hierarchy
// order, found again only when the engine's structure version moves. The list is built
// whole after such a change (or a change of the camera or the screen); otherwise only a
// drawable whose transform, rect, group alpha or own inputs moved is drawn again, into
// a scratch list, and its vertices are written over last frame's in place. A drawable
// that now draws another shape (more or fewer vertices, another texture) makes the
// whole list be built again. Drawables remember what they last drew from, so an engine
// has one renderer.
class RenderSystem : public EngineSystem {
public:
    explicit RenderSystem(Backend& backend);

    // Off: frames are neither built nor presented (tests that never look at them).
    bool bDrawFrames = true;

    void OnRender() override;

    // The list of the last frame (kept until the next one is built).
    const DrawList& drawList() const { return list_; }
    // Frames built whole, and drawables drawn again into a built list, since the start.
    uint64_t fullBuilds() const { return fullBuilds_; }
    uint64_t patchedDraws() const { return patchedDraws_; }

private:
    // An alpha group and the nearest group above it (-1: none).
    struct GroupNode {
        Ref<Behaviour> owner;
        IAlphaGroup* group;
        int parent;
    };
    // A drawable, the nearest group above or beside it (-1: none), and what it put into
    // the list when it last drew.
    struct DrawEntry {
        Ref<Behaviour> owner;
        IDrawable* drawable;
        const Transform* transform;  // the owner's, valid while the owner is
        int group;
        uint64_t worldStamp = 0, layoutStamp = 0;
        float groupAlpha = 0;
        uint32_t firstVertex = 0, vertexCount = 0, firstIndex = 0, indexCount = 0;
        const TextureImage* image = nullptr;
        FilterMode filter = FilterMode::Bilinear;
        bool patchable = false;  // all its triangles sit in one command
    };
    // What every vertex depends on: the camera, where it is and how much it shows, and
    // the screen.
    struct CameraKey {
        const Camera* camera = nullptr;
        uint64_t worldStamp = 0;
        float orthographicSize = 0;
        int screenWidth = 0, screenHeight = 0;
        bool operator==(const CameraKey&) const = default;
    };

    void Gather();
    void Gather(SceneObject& obj, int group);
    void UpdateGroupAlphas();
    void BuildWhole(const Camera& camera);
    // Draws the changed drawables again; false when one changed its shape.
    bool Patch(const Camera& camera);
    void Remember(DrawEntry& entry, float alpha) const;

    Backend& backend_;
    DrawList list_;     // cleared, not freed: steady frames allocate nothing
    DrawList scratch_;  // one drawable drawn again
    std::vector<GroupNode> groups_;
    std::vector<float> groupAlphas_;
    std::vector<DrawEntry> drawables_;
    uint64_t gatheredVersion_ = 0;
    CameraKey builtFor_;
    bool wholeBuildNeeded_ = true;
    uint64_t fullBuilds_ = 0, patchedDraws_ = 0;
};

}  // namespace engine
