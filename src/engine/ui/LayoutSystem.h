#pragma once
#include <vector>

#include "engine/core/EngineSystem.h"
#include "engine/core/Ref.h"

namespace engine {

class Canvas;

// Lays out the interface at fixed points of the frame: every enabled canvas follows the
// screen size and the main camera, and its anchored elements follow its rect. This
// happens before input dispatch, so that pointer events hit what moved earlier in the
// frame; again before drawing; and at once when the screen is resized. Queries in
// between (raycasts, screen-point conversions) see the last layout and change nothing.
class LayoutSystem : public EngineSystem {
public:
    void Add(Canvas& canvas);
    void Remove(const Canvas& canvas);

    void OnLayout() override;

private:
    std::vector<Ref<Canvas>> canvases_;
};

}  // namespace engine
