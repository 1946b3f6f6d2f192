/*
 * Holds the canvases and covers that have registered and, at each layout, refreshes them in that
 * order, skipping references whose object is gone. An object added twice is refreshed twice until
 * Remove drops both entries.
 */
#include "engine/ui/LayoutSystem.h"

#include <algorithm>

#include "engine/ui/Canvas.h"
#include "engine/ui/ScreenCover.h"

namespace engine {

void LayoutSystem::Add(Canvas& canvas) { canvases_.emplace_back(canvas); }

void LayoutSystem::Remove(const Canvas& canvas) {
    // References that have gone empty are swept out in the same pass.
    std::erase_if(canvases_, [&](const Ref<Canvas>& c) { return !c || c.Get() == &canvas; });
}

void LayoutSystem::Add(ScreenCover& cover) { covers_.emplace_back(cover); }

void LayoutSystem::Remove(const ScreenCover& cover) {
    std::erase_if(covers_, [&](const Ref<ScreenCover>& c) { return !c || c.Get() == &cover; });
}

void LayoutSystem::OnLayout() {
    for (const Ref<Canvas>& c : canvases_)
        if (Canvas* canvas = c.Get()) canvas->Refresh();
    // After the canvases: a cover's parent follows its canvas's rect.
    for (const Ref<ScreenCover>& c : covers_)
        if (ScreenCover* cover = c.Get()) cover->Refresh();
}

}  // namespace engine
