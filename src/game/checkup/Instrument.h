#pragma once
#include "engine/core/Math.h"
#include "engine/core/Ref.h"
#include "game/kit/DraggedTool.h"
#include "game/kit/PlayerText.h"

namespace engine {
class Animator;
class Transform;
}  // namespace engine

class HospitalScene;
class ProgressBar;

// One check-up instrument in its slot of the instrument bar: pressed, it shows its large
// graphic; dragged onto the customer until its working point comes close to the target,
// it snaps on and plays its exam; released early it flies back. The cotton pad is first
// soaked from its bottle and then rubbed over the target until its bar is full; the
// cuff asks for three taps, each one a pump. The exam ends from the instrument's animation (relayed by
// AnimationEvents), which reports it to the HospitalScene.
class Instrument : public kit::DraggedTool {
public:
    // Which instrument this is, fixed when the scene is built.
    enum class Kind { BloodPressure, Stethoscope, Thermometer, CottonPad, Injection };

    static constexpr float kFlySpeed = 17;  // world units per second
    static constexpr int kPumpTaps = 3;     // the cuff's taps, as its line says

    const Kind kind;
    engine::Ref<engine::Animator> CardiographAnim;  // the stethoscope's display, may be unset
    bool bCottonEnabled = false;  // soaked, can rub
    engine::Ref<engine::Transform> FingerPressPosition;
    bool bTestFP = false;
    int FingerPressCount = 0;
    engine::Ref<engine::Transform> TargetPointMan;  // on a man; TargetPoint is on a woman
    engine::Ref<HospitalScene> hospital;
    engine::Ref<engine::Transform> TutorialHolderUnder, TutorialHolderOver;
    engine::Ref<ProgressBar> progressBar;  // the cotton pad's rubbing progress
    bool bMoveCotton = false;
    bool bPressureTest = false;

    explicit Instrument(Kind kind);
    void Awake() override;
    void Start() override;
    void Update() override;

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
    // The drag's start, from the event system or from a finger held through the soak.
    void BeginDragging();
    bool bHeldThroughSoak_ = false;
    engine::Routine WStart();
    engine::Routine SnapToParent();
    void ShowInUse(bool inUse) override;
    void TestFingerPress();
    void FindTutorialAnim();
    void PlayHand(const char* state);
    // The hint hand at `world` playing `state`, with the line that says what to do.
    void PutHandAt(engine::Vector3 world, const engine::Ref<engine::Transform>& holder, const char* state,
                   text::Line line);
    // What the hand asks for while this instrument is dragged to its target.
    text::Line DropLine() const;
    bool IsMan() const;
};
