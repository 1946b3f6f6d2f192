/*
 * Climbs from the transform itself to its root and refuses at the first enabled group with
 * interactable off; without groups, interaction is allowed.
 */
#include "engine/ui/CanvasGroup.h"

#include "engine/core/SceneObject.h"

namespace engine {

bool CanvasGroup::AllowsInteraction(const Transform& t) {
    for (const Transform* p = &t; p; p = p->parent()) {
        for (auto& b : p->gameObject().behaviours()) {
            auto* g = dynamic_cast<const CanvasGroup*>(b.get());
            if (g && g->isActiveAndEnabled() && !g->interactable) return false;
        }
    }
    return true;
}

}  // namespace engine
