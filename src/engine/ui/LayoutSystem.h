#pragma once
#include <vector>

#include "engine/core/EngineSystem.h"
#include "engine/core/Ref.h"

namespace engine {

class Canvas;
class ScreenCover;

// Lays out the interface at fixed points of the frame: every enabled canvas follows the
// screen size and the main camera, and its anchored elements follow its rect; then every
// screen cover follows the screen. This
// happens before input dispatch, so that pointer events hit what moved earlier in the
// frame; again before drawing; and at once when the screen is resized. Queries in
// between (raycasts, screen-point conversions) see the last layout and change nothing.
class LayoutSystem : public EngineSystem {
public:
    void Add(Canvas& canvas);
    void Remove(const Canvas& canvas);
    void Add(ScreenCover& cover);
    void Remove(const ScreenCover& cover);

    void OnLayout() override;

private:
    std::vector<Ref<Canvas>> canvases_;
    std::vector<Ref<ScreenCover>> covers_;
};

}  // namespace engine
