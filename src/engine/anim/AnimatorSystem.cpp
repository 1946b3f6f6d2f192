/*
 * Keeps a queue of animators between frames and walks the object tree again only when the engine's
 * structure version differs from the one last gathered. Each frame then goes through the queue,
 * checking every reference again before use.
 */
#include "engine/anim/AnimatorSystem.h"

#include "engine/anim/Animator.h"
#include "engine/core/Engine.h"
#include "engine/core/Time.h"

namespace engine {

AnimatorSystem::AnimatorSystem() { queue_.reserve(256); }

void AnimatorSystem::OnAnimate(float deltaTime) {
    Engine& engine = Engine::Current();
    if (gatheredVersion_ != engine.structureVersion()) Gather(engine);
    // An earlier animator's event may have switched a later one off or destroyed it.
    for (auto& ref : queue_)
        if (Animator* animator = ref.Get(); animator && animator->isActiveAndEnabled())
            animator->Advance(animator->bUnscaledTime ? Time::unscaledDeltaTime : deltaTime);
}

void AnimatorSystem::Gather(Engine& engine) {
    gatheredVersion_ = engine.structureVersion();
    queue_.clear();
    auto gather = [this](auto& self, SceneObject& obj) -> void {
        // An inactive object ends the descent, so nothing below it is queued, whatever the
        // children's own flags say.
        if (!obj.activeSelf()) return;
        for (auto& b : obj.behaviours())
            if (auto* animator = dynamic_cast<Animator*>(b.get()); animator && animator->isActiveAndEnabled())
                queue_.emplace_back(animator);
        Transform& t = obj.transform();
        // Children follow their parent's own behaviours, in child order.
        for (int i = 0; i < t.childCount(); ++i) self(self, t.GetChild(i)->gameObject());
    };
    engine.ForEachRoot([&](SceneObject& root) { gather(gather, root); });
}

}  // namespace engine
