/*
 * Tells whether buttons under a transform may react, by looking upwards for an enabled group with
 * interactable off. The static form walks the parents each time, while Chain keeps the groups it
 * found and walks again when the structure version differs.
 */
#include "engine/ui/CanvasGroup.h"

#include "engine/core/Engine.h"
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

bool CanvasGroup::Chain::AllowsInteraction(const Transform& t) {
    const uint64_t version = Engine::Current().structureVersion();
    if (version_ != version) {
        version_ = version;
        groups_.clear();
        for (const Transform* p = &t; p; p = p->parent())
            p->gameObject().ForEachComponent<CanvasGroup>([&](CanvasGroup& g, const Behaviour&) { groups_.emplace_back(g); });
    }
    // The flags are read on each call, so switching a group off counts at once.
    for (const Ref<CanvasGroup>& ref : groups_)
        if (const CanvasGroup* g = ref.Get(); g && g->isActiveAndEnabled() && !g->interactable) return false;
    return true;
}

}  // namespace engine
