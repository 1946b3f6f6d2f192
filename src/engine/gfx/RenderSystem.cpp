#include "engine/gfx/RenderSystem.h"

#include "engine/core/Engine.h"
#include "engine/core/SceneObject.h"
#include "engine/core/Transform.h"
#include "engine/gfx/Camera.h"
#include "engine/gfx/Drawable.h"
#include "engine/platform/Backend.h"

namespace engine {

RenderSystem::RenderSystem(Backend& backend) : backend_(backend) {}

void RenderSystem::OnRender() {
    if (!bDrawFrames) return;
    list_.Clear();
    const Camera* camera = Camera::main();
    list_.clearColor = camera ? camera->backgroundColor : Color::black();
    if (camera && Engine::HasCurrent()) {
        const Transform::ReadScope drawing;  // drawing moves nothing
        Gather();
        // Parents come before their children, so each group's product is ready for those below.
        for (size_t i = 0; i < groups_.size(); ++i) {
            const GroupNode& node = groups_[i];
            const float above = node.parent >= 0 ? groupAlphas_[static_cast<size_t>(node.parent)] : 1.f;
            const Behaviour* owner = node.owner.Get();
            groupAlphas_[i] = owner && owner->isActiveAndEnabled() ? above * node.group->GroupAlpha() : above;
        }
        for (const DrawEntry& entry : drawables_) {
            const Behaviour* owner = entry.owner.Get();
            if (!owner || !owner->isActiveAndEnabled()) continue;
            DrawContext ctx{list_, *camera, entry.group >= 0 ? groupAlphas_[static_cast<size_t>(entry.group)] : 1.f};
            entry.drawable->Draw(ctx);
        }
    }
    backend_.Present(list_);
}

void RenderSystem::Gather() {
    Engine& engine = Engine::Current();
    if (gatheredVersion_ == engine.structureVersion()) return;
    gatheredVersion_ = engine.structureVersion();
    groups_.clear();
    drawables_.clear();
    engine.ForEachRoot([&](SceneObject& root) { Gather(root, -1); });
    groupAlphas_.resize(groups_.size());
}

void RenderSystem::Gather(SceneObject& obj, int group) {
    if (!obj.activeSelf()) return;
    const auto& behaviours = obj.behaviours();
    for (auto& b : behaviours)
        if (b->isActiveAndEnabled())
            if (auto* g = dynamic_cast<IAlphaGroup*>(b.get())) {
                groups_.push_back({Ref<Behaviour>(b.get()), g, group});
                group = static_cast<int>(groups_.size()) - 1;
            }
    for (auto& b : behaviours)
        if (b->isActiveAndEnabled())
            if (auto* drawable = dynamic_cast<IDrawable*>(b.get())) drawables_.push_back({Ref<Behaviour>(b.get()), drawable, group});
    Transform& t = obj.transform();
    for (int i = 0; i < t.childCount(); ++i) Gather(t.GetChild(i)->gameObject(), group);
}

}  // namespace engine
