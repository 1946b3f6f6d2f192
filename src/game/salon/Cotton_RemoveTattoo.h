#pragma once
#include <memory>

#include "engine/core/Math.h"
#include "engine/core/Ref.h"
#include "game/kit/DraggedTool.h"
#include "game/salon/SalonEvent.h"
#include "game/salon/SalonPhase.h"

namespace engine {
class Animator;
class Image;
class Sprite;
class Transform;
}  // namespace engine
class ProgressBar;
class SalonController;

// One of the tool bar's cotton-like tools, picked up from its button and dragged onto the
// tattoo: the blood cotton that wipes the first pass's blood, and the fluid cotton, the
// cream and the cloth of tattoo removal. A tool works while it is within reach of the
// tattoo, plays its closing animation and flies back to its button when let go too early.
// It reports what it did to the salon's controller, which moves the phase.
class Cotton_RemoveTattoo : public kit::DraggedTool {
public:
    // Which tool this is, fixed when the scene is built.
    enum class Kind { FluidCotton, Cream, Cloth, BloodCotton };

    static constexpr float kTestSeconds = 0.1f;
    static constexpr float kFlySpeed = 20;  // world units per second
    static constexpr float kHideFluidRate = 0.5f;  // alpha per second

    const Kind kind;
    bool bCottonEnabled = false;
    engine::Ref<engine::Transform> tattoo;  // where the tool works: the stencil on the skin
    engine::Ref<SalonController> gameplay;
    engine::Ref<ProgressBar> progressBar;
    bool bMoveCotton = false;
    engine::Ref<engine::Image> TattooRemoveFluid;
    std::shared_ptr<engine::Sprite> TattooRemoveFluidSprite;
    bool bStarted = false;
    engine::Vector3 TattooRemoveFluidScale{1, 1, 1};

    explicit Cotton_RemoveTattoo(Kind kind);

    void Start() override;
    void Update() override;
    void OnPointerDown(engine::PointerEventData& eventData) override;
    void OnPointerUp(engine::PointerEventData& eventData) override;
    void OnBeginDrag(engine::PointerEventData& eventData) override;
    void OnDrag(engine::PointerEventData& eventData) override;
    void OnEndDrag(engine::PointerEventData& eventData) override;

    void TestDistance();
    // Animation events, relayed from the tool's animated child.
    void AnimCottonBottleEnd();
    void AnimExamEnd(int exam);

private:
    SalonPhase Phase() const;
    void Report(SalonEvent event);
    void ShowInUse(bool inUse) override;
    void PickUp();
    void BeginDragging();
    void Rub();
    void PutCreamOn();
    void PutBackAtOnce();
    void ShowDoneBadge();
    void HandPlay(const char* state);
    engine::Routine WStart();
    engine::Routine HideFluid();

    bool bHeldThroughSoak_ = false;  // the press that began the soak is still down
};
