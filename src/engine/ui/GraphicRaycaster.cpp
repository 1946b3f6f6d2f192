/*
 * Answers which graphics of a canvas lie under a screen point. The object tree is flattened into
 * lists of groups and graphics, kept until the engine's structure version moves; each raycast then
 * works out which groups let touches through and tests the graphics against the point. Enabled
 * states and flags are read anew on each raycast.
 */
#include "engine/ui/GraphicRaycaster.h"

#include <algorithm>

#include "engine/core/Engine.h"
#include "engine/core/SceneObject.h"
#include "engine/gfx/Camera.h"
#include "engine/ui/CanvasGroup.h"
#include "engine/ui/Graphic.h"
#include "engine/ui/PointerEventData.h"
#include "engine/ui/RectTransformUtility.h"

namespace engine {
// Walks depth first, parent before children, which gives both lists their order. `group` is passed
// by value, so a group found here covers this object and its subtree but not its siblings.
void GraphicRaycaster::Gather(SceneObject& o, int group) const {
    if (!o.activeSelf()) return;
    o.ForEachComponent<CanvasGroup>([&](CanvasGroup& g, Behaviour&) {
        if (!g.isActiveAndEnabled()) return;
        groups_.push_back({Ref<CanvasGroup>(g), group});
        // A second enabled group on the same object gets the first as its parent, so either one
        // can let touches through.
        group = static_cast<int>(groups_.size()) - 1;
    });
    o.ForEachComponent<Graphic>([&](Graphic& g, Behaviour&) {
        if (g.isActiveAndEnabled()) targets_.push_back({Ref<Graphic>(g), group});
    });
    Transform& t = o.transform();
    for (int i = 0; i < t.childCount(); ++i) Gather(t.GetChild(i)->gameObject(), group);
}

const Camera* GraphicRaycaster::eventCamera() const { return Camera::main(); }

void GraphicRaycaster::Raycast(Vector2 screenPoint, std::vector<RaycastResult>& results) const {
    if (!isActiveAndEnabled()) return;
    const Engine& engine = Engine::Current();
    if (gatheredVersion_ != engine.structureVersion()) {
        gatheredVersion_ = engine.structureVersion();
        groups_.clear();
        targets_.clear();
        Gather(gameObject(), -1);
        passThrough_.resize(groups_.size());
    }
    // Parents come before their children: each group's answer is ready for those below.
    for (size_t i = 0; i < groups_.size(); ++i) {
        const CanvasGroup* g = groups_[i].group.Get();
        const bool above = groups_[i].parent >= 0 && passThrough_[static_cast<size_t>(groups_[i].parent)];
        // With group 0 not blocking and group 1 below it, passThrough_[0] is true and makes
        // passThrough_[1] true, whatever group 1 says.
        passThrough_[i] = above || (g && g->isActiveAndEnabled() && !g->blocksRaycasts);
    }
    const Camera* camera = eventCamera();
    const Transform::ReadScope raycasting;  // a raycast moves nothing
    const size_t first = results.size();
    for (const Target& target : targets_) {
        Graphic* g = target.graphic.Get();
        if (!g || !g->raycastTarget || !g->isActiveAndEnabled()) continue;
        if (target.group >= 0 && passThrough_[static_cast<size_t>(target.group)]) continue;
        if (!g->Raycast(screenPoint, camera)) continue;
        RaycastResult hit{Ref<SceneObject>(g->gameObject()), Ref<Graphic>(g), screenPoint, {}};
        RectTransformUtility::ScreenPointToWorldPointInRectangle(*g->rectTransform(), screenPoint, camera, hit.worldPosition);
        results.push_back(hit);
    }
    // Targets were tested in drawing order, so the last drawn comes to the front; hits the caller
    // already had before `first` keep their places.
    std::reverse(results.begin() + static_cast<std::ptrdiff_t>(first), results.end());
}

void GraphicRaycaster::Raycast(const PointerEventData& eventData, std::vector<RaycastResult>& results) const {
    Raycast(eventData.position, results);
}

}  // namespace engine
