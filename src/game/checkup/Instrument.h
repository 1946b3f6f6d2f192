#pragma once
#include "engine/core/Behaviour.h"
#include "engine/core/Math.h"
#include "engine/core/Ref.h"
#include "engine/core/RunState.h"
#include "engine/ui/PointerHandlers.h"

namespace engine {
class Animator;
class Image;
class Transform;
}  // namespace engine

class HospitalScene;
class ProgressBar;

// One check-up instrument in its slot of the instrument bar: pressed, it shows its large
// graphic; dragged onto the customer until its working point comes close to the target,
// it snaps on and plays its exam; released early it flies back. The cotton pad is first
// soaked from its bottle and then rubbed over the target until its bar is full; the
// cuff asks for three taps. The exam ends from the instrument's animation (relayed by
// AnimationEvents), which reports it to the HospitalScene. The kind is told by the
// bCotton and bInjection flags and by the name of the dragItem object.
class Instrument : public engine::Behaviour,
                   public engine::IPointerDownHandler,
                   public engine::IPointerUpHandler,
                   public engine::IBeginDragHandler,
                   public engine::IDragHandler,
                   public engine::IEndDragHandler {
public:
    engine::Ref<engine::Image> icon;            // on the button; hidden while in use
    engine::Ref<engine::Transform> dragItem;    // the large graphic; its name picks the exam
    engine::Ref<engine::Animator> anim;
    engine::Ref<engine::Animator> CardiographAnim;  // the stethoscope's display, may be unset
    engine::Ref<engine::Animator> ButtonsHolderAnim;
    bool bDrag = false;
    // Shared by every instrument: while false none starts or follows a drag.
    static inline bool bEnableDrag = true;
    bool bMovingBack = false;
    bool bCotton = false;
    bool bCottonEnabled = false;  // soaked, can rub
    bool bInjection = false;
    float x = 0, y = 0;  // last pointer position, screen pixels
    engine::Vector3 StartPosition;
    engine::Ref<engine::Transform> StartParent;
    engine::Ref<engine::Transform> ActiveItemHolder;
    engine::Ref<engine::Transform> FingerPressPosition;
    bool bTestFP = false;
    int FingerPressCount = 0;
    int mouseFollowSpeed = 10;
    bool bFinished = false;
    bool bSnapToTarget = false;
    engine::Ref<engine::Transform> TargetPoint;     // on a woman
    engine::Ref<engine::Transform> TestPoint;       // the working point, moves with the instrument
    engine::Ref<engine::Transform> TargetPointMan;  // on a man
    float snapScale = 1;
    float SnapDistance = 0.5f;
    engine::Ref<HospitalScene> hospital;
    engine::Ref<engine::Animator> tutorialAnim;
    engine::Ref<engine::Transform> TutorialHolderUnder, TutorialHolderOver;
    engine::Ref<ProgressBar> progressBar;  // the cotton pad's rubbing progress
    bool bMoveCotton = false;
    bool bPressureTest = false;
    bool appFoucs = true;

    // Where the pointer may take an instrument, world units: over the customer.
    static constexpr float kMinX = -2.5f, kMaxX = 2.5f, kMinY = -5.5f, kMaxY = 1.6f;
    static constexpr float kFlySpeed = 17;  // world units per second

    Instrument();
    void Awake() override;
    void Start() override;
    void Update() override;
    void OnApplicationFocus(bool hasFocus) override;

    void OnPointerDown(engine::PointerEventData& eventData) override;
    void OnPointerUp(engine::PointerEventData& eventData) override;
    void OnBeginDrag(engine::PointerEventData& eventData) override;
    void OnDrag(engine::PointerEventData& eventData) override;
    void OnEndDrag(engine::PointerEventData&) override {}  // the release does the work

    void TestDistance();
    void AnimCottonBottleEnd();
    void AnimExamEnd(int exam);
    void AnimFingerPressEnd();

    // The target on this customer: the man's or the woman's.
    engine::Transform* Target() const;

private:
    engine::Routine WStart();
    engine::Routine SnapToParent();
    engine::Routine MoveBack();
    engine::Routine EnableTestBloodPressureFP();
    void FollowPointer();
    void TestFingerPress();
    void FindTutorialAnim();
    void PlayHand(const char* state);
    void PutHandAt(engine::Vector3 world, const engine::Ref<engine::Transform>& holder, const char* state);
    void SetBarShown(bool shown);
    void ShowItem(bool inUse);
    bool IsMan() const;
    bool NameIs(const char* name) const;
    void StopTestDistance() { CancelInvoke("TestDistance"); }

    static void ResetRunState() { bEnableDrag = true; }
    static inline const engine::RunState runState{&ResetRunState};
};
