#pragma once
#include <memory>

#include "engine/core/Behaviour.h"
#include "engine/core/Ref.h"

namespace engine {
class RawImage;
class Texture2D;
}  // namespace engine
class TattooMachine;

// The stencil lines still to trace, pulsing over the stencil once the first pass has gone
// kIdleSeconds without progress; each goes as soon as it is traced, and the rest pulse on
// until the pass ends. Drawn from the machine's trace grid into a texture of its own,
// kRadius pixels round every untraced stencil pixel, so that a single one can be seen.
class TraceLeftovers : public engine::Behaviour {
public:
    engine::Ref<TattooMachine> machine;
    engine::Ref<engine::RawImage> overlay;  // over the stencil, the same size

    static constexpr float kIdleSeconds = 2;
    static constexpr int kRadius = 2;
    static constexpr float kPulsesPerSecond = 1.5f;
    static constexpr float kFaintest = 0.25f;  // the pulse's lowest opacity

    void Update() override;
    bool showing() const { return bShowing_; }

private:
    // Redraws stencil pixels x0..x1, y0..y1 (inclusive, held inside the image).
    void Redraw(int x0, int y0, int x1, int y1);
    void Show(bool show);

    std::shared_ptr<engine::Texture2D> texture_;
    int lastTraced_ = -1;
    float idle_ = 0;
    float pulse_ = 0;
    bool bShowing_ = false;
};
