#include "engine/ui/CanvasGroup.h"

#include "engine/core/SceneObject.h"

namespace engine {

bool CanvasGroup::AllowsInteraction(const Transform& t) {
    for (const Transform* p = &t; p; p = p->parent()) {
        bool allows = true;
        p->gameObject().ForEachComponent<CanvasGroup>([&](const CanvasGroup& g, const Behaviour&) {
            if (g.isActiveAndEnabled() && !g.interactable) allows = false;
        });
        if (!allows) return false;
    }
    return true;
}

}  // namespace engine
