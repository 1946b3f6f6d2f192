/*
 * Collects hits by walking the scene tree under the raycaster's own object, then flips the order.
 * Collect visits objects as they are drawn and appends each graphic that is hit, so the one drawn
 * last ends up last. Raycast reverses that stretch to put the top-most first. A disabled raycaster
 * adds nothing.
 */
#include "engine/ui/GraphicRaycaster.h"

#include <algorithm>

#include "engine/core/SceneObject.h"
#include "engine/gfx/Camera.h"
#include "engine/ui/CanvasGroup.h"
#include "engine/ui/Graphic.h"
#include "engine/ui/PointerEventData.h"
#include "engine/ui/RectTransformUtility.h"

namespace engine {
namespace {

bool RaycastsPassThrough(const SceneObject& o) {
    for (auto& b : o.behaviours()) {
        auto* g = dynamic_cast<const CanvasGroup*>(b.get());
        if (g && g->isActiveAndEnabled() && !g->blocksRaycasts) return true;
    }
    return false;
}

// Depth first in drawing order: parents before children, siblings in order.
void Collect(SceneObject& o, Vector2 point, const Camera* camera, std::vector<RaycastResult>& results) {
    // Returning here drops the whole subtree, not only this object's graphics.
    if (!o.activeSelf() || RaycastsPassThrough(o)) return;
    for (auto& b : o.behaviours()) {
        auto* g = dynamic_cast<Graphic*>(b.get());
        if (!g || !g->raycastTarget || !g->isActiveAndEnabled() || !g->Raycast(point, camera)) continue;
        RaycastResult hit{Ref<SceneObject>(o), Ref<Graphic>(g), point, {}};
        // The result needs no check: the hit test just made the same projection with the same
        // camera, so it succeeds again.
        RectTransformUtility::ScreenPointToWorldPointInRectangle(*g->rectTransform(), point, camera, hit.worldPosition);
        results.push_back(hit);
    }
    Transform& t = o.transform();
    for (int i = 0; i < t.childCount(); ++i) Collect(t.GetChild(i)->gameObject(), point, camera, results);
}

}  // namespace

const Camera* GraphicRaycaster::eventCamera() const { return Camera::main(); }

void GraphicRaycaster::Raycast(Vector2 screenPoint, std::vector<RaycastResult>& results) const {
    if (!isActiveAndEnabled()) return;
    // Only hits added by this call are reversed. With two entries already present and A, B, C
    // appended, the list ends as those two, then C, B, A.
    const size_t first = results.size();
    Collect(gameObject(), screenPoint, eventCamera(), results);
    std::reverse(results.begin() + static_cast<std::ptrdiff_t>(first), results.end());
}

void GraphicRaycaster::Raycast(const PointerEventData& eventData, std::vector<RaycastResult>& results) const {
    Raycast(eventData.position, results);
}

}  // namespace engine
