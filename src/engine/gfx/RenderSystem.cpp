/*
 * Builds the frame's draw list and hands it to the backend, reusing last frame's geometry where it
 * can. OnRender gathers groups and drawables when the scene structure changed, refreshes the group
 * alphas, then either patches the vertices of changed drawables in place or builds the whole list.
 * Patching relies on the vertex and index ranges that BuildWhole recorded for each entry, so
 * anything that upsets those ranges or the camera mapping sets wholeBuildNeeded_. Both paths write
 * into list_, which lives on between frames.
 */
#include "engine/gfx/RenderSystem.h"

#include "engine/core/Engine.h"
#include "engine/core/SceneObject.h"
#include "engine/core/Transform.h"
#include "engine/gfx/Camera.h"
#include "engine/gfx/Drawable.h"
#include "engine/input/Screen.h"
#include "engine/platform/Backend.h"

namespace engine {

RenderSystem::RenderSystem(Backend& backend) : backend_(backend) {}

void RenderSystem::OnRender() {
    if (!bDrawFrames) return;
    const Camera* camera = Camera::main();
    if (!camera || !Engine::HasCurrent()) {
        list_.Clear();
        list_.clearColor = camera ? camera->backgroundColor : Color::black();
        // The list was just emptied, so the recorded ranges no longer match it and the next drawn
        // frame cannot patch.
        wholeBuildNeeded_ = true;
        backend_.Present(list_);
        return;
    }
    const Transform::ReadScope drawing;  // drawing moves nothing
    Gather();
    UpdateGroupAlphas();
    // Vertices depend on the camera's mapping to screen pixels, so a change in any part of this
    // key makes all the kept geometry stale.
    const CameraKey key{camera, camera->transform().worldStamp(), camera->orthographicSize, Screen::width, Screen::height};
    if (!(key == builtFor_)) wholeBuildNeeded_ = true;
    builtFor_ = key;
    // Patch may give up after overwriting some entries. That does no lasting harm, because
    // BuildWhole then clears the list and draws everything again.
    if (wholeBuildNeeded_ || !Patch(*camera)) BuildWhole(*camera);
    list_.clearColor = camera->backgroundColor;  // a copy takes it whatever the revision
    backend_.Present(list_);
}

void RenderSystem::Gather() {
    Engine& engine = Engine::Current();
    // The entries hold raw pointers to drawables and transforms, so they may be used only while
    // the structure version they were gathered under still stands.
    if (gatheredVersion_ == engine.structureVersion()) return;
    gatheredVersion_ = engine.structureVersion();
    groups_.clear();
    drawables_.clear();
    engine.ForEachRoot([&](SceneObject& root) { Gather(root, -1); });
    groupAlphas_.resize(groups_.size());
    wholeBuildNeeded_ = true;
}

// Walks depth first, parents before children. The group index is passed by value, so a group found
// here reaches this object and its descendants but not its siblings.
void RenderSystem::Gather(SceneObject& obj, int group) {
    if (!obj.activeSelf()) return;
    const auto& behaviours = obj.behaviours();
    // Groups are collected in a pass of their own, so they also fade drawables that come before
    // them on the same object. A second group on the object takes the first as its parent.
    for (auto& b : behaviours)
        if (b->isActiveAndEnabled())
            if (auto* g = dynamic_cast<IAlphaGroup*>(b.get())) {
                groups_.push_back({Ref<Behaviour>(b.get()), g, group});
                group = static_cast<int>(groups_.size()) - 1;
            }
    Transform& t = obj.transform();
    for (auto& b : behaviours)
        if (b->isActiveAndEnabled())
            if (auto* drawable = dynamic_cast<IDrawable*>(b.get())) drawables_.push_back({Ref<Behaviour>(b.get()), drawable, &t, group});
    for (int i = 0; i < t.childCount(); ++i) Gather(t.GetChild(i)->gameObject(), group);
}

void RenderSystem::UpdateGroupAlphas() {
    // Parents come before their children, so each group's product is ready for those below.
    for (size_t i = 0; i < groups_.size(); ++i) {
        const GroupNode& node = groups_[i];
        const float above = node.parent >= 0 ? groupAlphas_[static_cast<size_t>(node.parent)] : 1.f;
        const Behaviour* owner = node.owner.Get();
        // Alphas multiply down the chain: 0.5 inside 0.5 gives 0.25. A group whose owner is gone
        // or disabled passes on the alpha from above unchanged.
        groupAlphas_[i] = owner && owner->isActiveAndEnabled() ? above * node.group->GroupAlpha() : above;
    }
}

// Records the state an entry is drawn with; Patch compares against it to tell whether the entry
// moved.
void RenderSystem::Remember(DrawEntry& entry, float alpha) const {
    entry.worldStamp = entry.transform->worldStamp();
    entry.layoutStamp = entry.transform->layoutStamp();
    entry.groupAlpha = alpha;
}

void RenderSystem::BuildWhole(const Camera& camera) {
    ++fullBuilds_;
    wholeBuildNeeded_ = false;
    list_.Clear();
    for (DrawEntry& entry : drawables_) {
        const float alpha = entry.group >= 0 ? groupAlphas_[static_cast<size_t>(entry.group)] : 1.f;
        // The range start is taken even if the owner turns out not to be drawable, which leaves
        // that entry with empty counts.
        entry.firstVertex = static_cast<uint32_t>(list_.vertices.size());
        entry.firstIndex = static_cast<uint32_t>(list_.indices.size());
        const Behaviour* owner = entry.owner.Get();
        if (owner && owner->isActiveAndEnabled()) {
            Remember(entry, alpha);
            DrawContext ctx{list_, camera, alpha};
            entry.drawable->Draw(ctx);
        }
        entry.vertexCount = static_cast<uint32_t>(list_.vertices.size()) - entry.firstVertex;
        entry.indexCount = static_cast<uint32_t>(list_.indices.size()) - entry.firstIndex;
        // Patchable when every index it added is in the last command: the command it
        // started (or joined) holds all of them.
        entry.patchable = entry.indexCount == 0 || list_.commands.back().firstIndex <= entry.firstIndex;
        // Kept only to compare with the texture of a later redraw. An entry without indices may
        // have no command to look at, hence the guard.
        entry.image = entry.indexCount > 0 ? list_.commands.back().texture.get() : nullptr;
        entry.filter = entry.indexCount > 0 ? list_.commands.back().filter : FilterMode::Bilinear;
    }
    // A whole build changes more than vertices, so the list gets a new revision.
    list_.revision = DrawList::NextRevision();
}

// Redraws only the changed entries and returns false as soon as one no longer fits its old place,
// which sends the caller to BuildWhole.
bool RenderSystem::Patch(const Camera& camera) {
    list_.BeginOverwrites();
    // Every entry is live: a change of that moves the structure version, and the list is
    // then gathered and built whole.
    for (size_t i = 0; i < drawables_.size(); ++i) {
        DrawEntry& entry = drawables_[i];
        if (i + 2 < drawables_.size()) {
            // The objects a check reads lie all over the heap: ask for the next ones early.
            __builtin_prefetch(drawables_[i + 2].transform);
            __builtin_prefetch(drawables_[i + 2].drawable);
        }
        const float alpha = entry.group >= 0 ? groupAlphas_[static_cast<size_t>(entry.group)] : 1.f;
        const bool moved = entry.worldStamp != entry.transform->worldStamp() ||
                           entry.layoutStamp != entry.transform->layoutStamp() || entry.groupAlpha != alpha;
        // The stamps are compared first, so DrawInputsChanged is asked only of entries that did
        // not move.
        if (!moved && !entry.drawable->DrawInputsChanged()) continue;
        // Its indices are spread over several commands, so the single-command comparison below
        // could not match it.
        if (!entry.patchable) return false;
        // Drawing into a separate list leaves the kept geometry alone until the new shape is known
        // to fit.
        scratch_.Clear();
        Remember(entry, alpha);
        DrawContext ctx{scratch_, camera, alpha};
        entry.drawable->Draw(ctx);
        ++patchedDraws_;
        // The same shape: as many vertices and indices, the same triangles, one command
        // with the same texture and filter.
        if (scratch_.vertices.size() != entry.vertexCount || scratch_.indices.size() != entry.indexCount) return false;
        if (entry.indexCount > 0) {
            const DrawCommand& command = scratch_.commands.front();
            if (scratch_.commands.size() != 1 || command.texture.get() != entry.image || command.filter != entry.filter)
                return false;
            // Scratch indices count from 0 while the kept ones count from the entry's first
            // vertex: with firstVertex 40, scratch index 2 must match 42.
            const int base = static_cast<int>(entry.firstVertex);
            for (uint32_t i = 0; i < entry.indexCount; ++i)
                if (scratch_.indices[i] + base != list_.indices[entry.firstIndex + i]) return false;
        }
        if (entry.vertexCount == 0) continue;  // drew nothing again: the list is as it was
        // Only vertices are replaced; the indices and commands were just found equal and stay as
        // they are.
        list_.OverwriteVertices(entry.firstVertex, scratch_.vertices.data(), scratch_.vertices.size());
    }
    return true;
}

}  // namespace engine
