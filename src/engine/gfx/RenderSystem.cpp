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
    if (camera && Engine::HasCurrent())
        Engine::Current().ForEachRoot([&](SceneObject& root) { Visit(root, *camera, 1.f); });
    backend_.Present(list_);
}

void RenderSystem::Visit(SceneObject& obj, const Camera& camera, float alpha) {
    if (!obj.activeSelf()) return;
    const auto& behaviours = obj.behaviours();
    for (auto& b : behaviours)
        if (b->isActiveAndEnabled())
            if (auto* group = dynamic_cast<IAlphaGroup*>(b.get())) alpha *= group->GroupAlpha();
    DrawContext ctx{list_, camera, alpha};
    for (auto& b : behaviours)
        if (b->isActiveAndEnabled())
            if (auto* drawable = dynamic_cast<IDrawable*>(b.get())) drawable->Draw(ctx);
    Transform& t = obj.transform();
    for (int i = 0; i < t.childCount(); ++i) Visit(t.GetChild(i)->gameObject(), camera, alpha);
}

}  // namespace engine
