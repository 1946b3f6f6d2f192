/*
 * Keeps a list of canvases and refreshes the live ones, in the order added, on each layout pass.
 */
#include "engine/ui/LayoutSystem.h"

#include <algorithm>

#include "engine/ui/Canvas.h"

namespace engine {

void LayoutSystem::Add(Canvas& canvas) { canvases_.emplace_back(canvas); }

void LayoutSystem::Remove(const Canvas& canvas) {
    // Entries whose canvas is gone are dropped along the way.
    std::erase_if(canvases_, [&](const Ref<Canvas>& c) { return !c || c.Get() == &canvas; });
}

void LayoutSystem::OnLayout() {
    for (const Ref<Canvas>& c : canvases_)
        if (Canvas* canvas = c.Get()) canvas->Refresh();
}

}  // namespace engine
