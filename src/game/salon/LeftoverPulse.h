#pragma once
#include <cstdint>
#include <memory>
#include <span>

#include "engine/core/Behaviour.h"
#include "engine/core/Ref.h"

namespace engine {
class RawImage;
class Texture2D;
}  // namespace engine

// What is still to do of a step that works over the design's 256 × 256 pixels, pulsing
// over the design once the step has gone kIdleSeconds without progress, so that the last
// bits a player cannot find show themselves; they keep pulsing, each going as it is done,
// until the step ends. The kind of step says what is left and when work was done.
class LeftoverPulse : public engine::Behaviour {
public:
    engine::Ref<engine::RawImage> overlay;  // over the design, the same size

    static constexpr int kSide = 256;
    static constexpr float kIdleSeconds = 2;
    static constexpr int kRadius = 2;  // how far round each pixel left it is lit, so one can be seen
    static constexpr float kPulsesPerSecond = 1.5f;
    static constexpr float kFaintest = 0.25f;  // the pulse's lowest opacity

    void Update() override;
    bool showing() const { return bShowing_; }

protected:
    // The step is under way.
    virtual bool Working() const = 0;
    // A count that moves whenever the player gets on with the step.
    virtual int Progress() const = 0;
    // Draws what is left into the overlay's RGBA bytes: all of it, or only what changed
    // since the last drawing (false: nothing did).
    virtual void DrawAll(std::span<uint8_t> bytes) = 0;
    virtual bool DrawChanges(std::span<uint8_t> bytes) = 0;

    // Lights (or clears) pixel x, y of the overlay.
    static void Light(std::span<uint8_t> bytes, int x, int y, bool lit);

private:
    void Show(bool show);
    std::span<uint8_t> Bytes();

    std::shared_ptr<engine::Texture2D> texture_;
    int lastProgress_ = -1;
    float idle_ = 0;
    float pulse_ = 0;
    bool bShowing_ = false;
};
