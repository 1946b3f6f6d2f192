#pragma once
#include <memory>

#include "engine/core/Behaviour.h"
#include "engine/core/Math.h"
#include "engine/core/Ref.h"
#include "engine/core/RunState.h"
#include "engine/ui/PointerHandlers.h"

namespace engine {
class Animator;
class Image;
class Sprite;
class Transform;
}  // namespace engine
class ProgressBar;
class TattooSalonGameplay;

// One of the tool bar's cotton-like tools, picked up from its button and dragged onto the
// tattoo: the blood cotton that wipes the first pass's blood, and the fluid cotton, the
// cream and the cloth of tattoo removal. A tool works while it is within reach of the
// tattoo, plays its closing animation and flies back to its button when let go too early.
class Cotton_RemoveTattoo : public engine::Behaviour,
                            public engine::IPointerDownHandler,
                            public engine::IPointerUpHandler,
                            public engine::IBeginDragHandler,
                            public engine::IDragHandler,
                            public engine::IEndDragHandler {
public:
    // While one tool soaks or flies back no other can be picked up. The salon's controller
    // clears the lock when a salon scene starts, so a scene left mid-soak cannot freeze
    // the tools of the next visit.
    static inline bool bEnableDrag = true;

    static constexpr float kTestSeconds = 0.1f;
    static constexpr float kFlySpeed = 20;  // world units per second
    static constexpr float kHideFluidRate = 0.5f;  // alpha per second

    engine::Ref<engine::Image> icon;
    engine::Ref<engine::Transform> dragItem;
    engine::Ref<engine::Animator> anim;
    engine::Ref<engine::Animator> CardiographAnim;
    engine::Ref<engine::Animator> ButtonsHolderAnim;
    engine::Vector3 dragOffset;
    bool bDrag = false;
    bool bMovingBack = false;
    bool bCotton = false, bCloth = false, bClothBlood = false;
    bool bCottonEnabled = false;
    float x = 0, y = 0;
    engine::Vector3 diffPos;
    engine::Vector3 StartPosition;
    engine::Ref<engine::Transform> StartParent;
    engine::Ref<engine::Transform> ActiveItemHolder;
    int mouseFollowSpeed = 10;
    bool bFinished = false;
    bool bSnapToTarget = false;
    engine::Ref<engine::Transform> TargetPoint;
    engine::Ref<engine::Transform> TestPoint;
    float snapScale = 1;
    float SnapDistance = 0.5f;
    engine::Ref<TattooSalonGameplay> gameplay;
    engine::Ref<engine::Animator> tutorialAnim;
    engine::Ref<ProgressBar> progressBar;
    bool bMoveCotton = false;
    engine::Ref<engine::Image> TattooRemoveFluid;
    std::shared_ptr<engine::Sprite> TattooRemoveFluidSprite;
    bool bStarted = false;
    engine::Vector3 TattooRemoveFluidScale{1, 1, 1};
    bool appFoucs = true;

    Cotton_RemoveTattoo();

    void Awake() override;
    void Start() override;
    void Update() override;
    void OnPointerDown(engine::PointerEventData& eventData) override;
    void OnPointerUp(engine::PointerEventData& eventData) override;
    void OnBeginDrag(engine::PointerEventData& eventData) override;
    void OnDrag(engine::PointerEventData& eventData) override;
    void OnEndDrag(engine::PointerEventData& eventData) override;
    void OnApplicationFocus(bool hasFocus) override;

    void TestDistance();
    // Animation events, relayed from the tool's animated child.
    void AnimCottonBottleEnd();
    void AnimExamEnd(int exam);

private:
    static void ResetRunState() { bEnableDrag = true; }
    static inline const engine::RunState runState{&ResetRunState};

    bool IsBloodCotton() const { return bClothBlood; }
    bool IsCream() const { return !bCotton && !bCloth && !bClothBlood; }
    int Phase() const;
    void PickUp();
    void PutBackAtOnce();
    void HandPlay(const char* state);
    void SetBarShown(bool shown);
    engine::Routine WStart();
    engine::Routine MoveBack();
    engine::Routine HideFluid();
};
