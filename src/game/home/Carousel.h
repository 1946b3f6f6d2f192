#pragma once
#include <memory>
#include <vector>

#include "engine/core/Behaviour.h"
#include "engine/core/Math.h"
#include "engine/core/Ref.h"
#include "engine/ui/PointerHandlers.h"

namespace engine {
class Button;
class CanvasGroup;
class EventSystem;
class Sprite;
}  // namespace engine

// The customer carousel: the panels sit side by side on a content holder that follows
// the finger, coasts after a fling, stops at the ends and eases onto the centre of one
// panel. A drag or a coast moves at most one panel, once its threshold is crossed.
// Positions are world units of the main camera.
class Carousel : public engine::Behaviour,
                 public engine::IBeginDragHandler,
                 public engine::IDragHandler,
                 public engine::IEndDragHandler {
public:
    engine::Ref<engine::CanvasGroup> BlockAll;
    static constexpr float inchToCm = 2.54f;
    engine::Ref<engine::EventSystem> eventSystem;
    float dragThresholdCM = 0.5f;
    std::vector<engine::Ref<engine::SceneObject>> ItemPanels;  // index = model number
    int ActiveItemNo = 0;
    bool bDrag = false;
    bool bInertia = false;
    bool bSnapToPosition = false;
    float speedX = 0;
    float prevX = 0;
    engine::Vector3 diffPos;
    engine::Vector3 startPos;
    float itemDistanceX = 0;
    engine::Ref<engine::Button> Next, Prev;
    int SelectedChild = -1;
    engine::Ref<engine::Transform> ContentHolder;
    engine::Vector3 DragPosition;
    bool b_Enabled = true;
    std::shared_ptr<engine::Sprite> FrameSelected;
    engine::Ref<engine::Transform> LimitLeft, LimitRight;

    Carousel();
    void Start() override;
    void FixedUpdate() override;

    void btnNext();
    void btnPrevious();
    void SelectPanel(int panel);

    void OnBeginDrag(engine::PointerEventData& eventData) override;
    void OnDrag(engine::PointerEventData& eventData) override;
    void OnEndDrag(engine::PointerEventData& eventData) override;

    // Past the centre by this much a drag, or a coast, changes panel.
    static constexpr float kDragThreshold = 1.5f;
    static constexpr float kCoastThreshold = 2.0f;
    static constexpr float kThresholdOffset = 0.5f;
    static constexpr float kEndStop = 0.5f;
    // Coasting loses this share of its speed every fixed step and stops below kMinSpeed.
    static constexpr float kFriction = 0.92f;
    static constexpr float kMinSpeed = 0.3f;
    static constexpr float kSnapRate = 8;
    // Closer than this the snap lands on the centre exactly.
    static constexpr float kSnapLanding = 0.001f;
    // A finger held still this long before lifting lets go without a fling.
    static constexpr float kStillSeconds = 0.08f;
    static constexpr float kStepBlockSeconds = 0.4f;
    static constexpr float kLoadDelaySeconds = 1;

private:
    int PanelCount() const { return static_cast<int>(ItemPanels.size()); }
    float CentreX() const { return startPos.x - itemDistanceX * static_cast<float>(ActiveItemNo); }
    float ContentX() const;
    void SetContentX(float x);
    float PanelX(int i) const;
    engine::Vector3 FingerWorldPoint() const;
    // A step of the active panel: block briefly, snap, play the step sound.
    void Stepped();
    void CheckThresholds(float threshold);
    void ScalePanelsAndButtons();
    engine::Routine WSetBlockAll(float time, bool blockRays);
    engine::Routine LoadNext();

    float lastMoveTime_ = 0;
    int64_t lastMoveFrame_ = -1;
};
