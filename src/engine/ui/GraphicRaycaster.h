#pragma once
#include <cstdint>
#include <vector>

#include "engine/core/Behaviour.h"
#include "engine/core/Math.h"
#include "engine/ui/RaycastResult.h"

namespace engine {

class Camera;
class CanvasGroup;
class Graphic;
class SceneObject;
struct PointerEventData;

// Finds the graphics of its canvas under a screen point, for the event system and for
// game code that asks what lies under a point.
class GraphicRaycaster : public Behaviour {
public:
    // Appends the graphics under the point, top-most (drawn last) first. Skipped: graphics
    // with raycastTarget off, disabled ones, those on inactive objects, those a raycast
    // filter rejects, and everything below an enabled CanvasGroup whose blocksRaycasts is
    // off. A transparent graphic still counts. It reads the last layout and makes none.
    void Raycast(Vector2 screenPoint, std::vector<RaycastResult>& results) const;
    void Raycast(const PointerEventData& eventData, std::vector<RaycastResult>& results) const;

    // The camera that shows the canvas: the main camera.
    const Camera* eventCamera() const;

private:
    // A live group of the canvas and the nearest group above it (-1: none).
    struct GroupNode {
        Ref<CanvasGroup> group;
        int parent;
    };
    // A live graphic in drawing order and the nearest group above or beside it.
    struct Target {
        Ref<Graphic> graphic;
        int group;
    };
    void Gather(SceneObject& o, int group) const;

    // Found again only when the engine's structure version moves.
    mutable std::vector<GroupNode> groups_;
    mutable std::vector<Target> targets_;
    mutable std::vector<bool> passThrough_;  // per group, for the raycast being made
    mutable uint64_t gatheredVersion_ = 0;
};

}  // namespace engine
