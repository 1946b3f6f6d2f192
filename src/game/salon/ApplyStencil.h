#pragma once
#include "engine/core/Behaviour.h"
#include "engine/core/Math.h"
#include "engine/core/Ref.h"
#include "engine/ui/PointerHandlers.h"
#include "game/salon/SalonPhase.h"

namespace engine {
class Animator;
class Transform;
}  // namespace engine
class ProgressBar;
class SalonController;

// The stencil paper over the skin: rubbed on until the bar is full, then peeled off from
// its corner, the peel animation following the finger until the paper comes away. It
// reports each step to the salon's controller, which moves the phase.
class ApplyStencil : public engine::Behaviour,
                     public engine::IPointerDownHandler,
                     public engine::IBeginDragHandler,
                     public engine::IDragHandler,
                     public engine::IEndDragHandler {
public:
    // A peel must begin this close to the corner (world units).
    static constexpr float kPeelReach = 1.05f;
    // Past this point of "PeelPaper" the paper comes off by itself.
    static constexpr float kPeelDone = 0.4f;

    engine::Ref<SalonController> gameplay;
    engine::Ref<ProgressBar> progressBar;
    engine::Ref<engine::Animator> animStencilPaper;  // the paper's own animations
    engine::Ref<engine::Transform> peelCorner;       // where a peel begins
    bool bPeelStencil = false;
    engine::Vector3 diffPos;
    float animMagnitude = 0;

    void OnPointerDown(engine::PointerEventData& eventData) override;
    void OnBeginDrag(engine::PointerEventData& eventData) override;
    void OnDrag(engine::PointerEventData& eventData) override;
    void OnEndDrag(engine::PointerEventData& eventData) override;
    void Update() override;

private:
    bool PhaseIs(SalonPhase phase) const;
    bool Rubbing() const;  // the paper is being pressed on
    engine::Vector3 Corner() const;
    static engine::Vector3 PointerWorld(engine::Vector2 screen);
    void RubUnderFinger();
    void Peel(engine::Vector2 screen);
    void FallBack();
    void ShowPeel(float speed);

    // The finger as the last frame saw it, for telling a rubbing finger from a still one.
    engine::Vector2 lastFinger_;
    bool bFingerDown_ = false;
};
