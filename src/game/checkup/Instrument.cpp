/*
 * Carries an instrument from press to finished exam. A press brings out the large graphic, a drag
 * starts a repeating distance test while Update moves the object, and that test either snaps the
 * instrument on or counts the pad's rubbing. Animation callbacks then close the exam, while an
 * early release goes through MoveBack. The shared bEnableDrag is closed along these paths and must
 * be opened again by AnimCottonBottleEnd, AnimExamEnd or MoveBack, or no instrument can be picked
 * up.
 */
#include "game/checkup/Instrument.h"

#include "engine/anim/Animator.h"
#include "engine/core/SceneObject.h"
#include "engine/core/Time.h"
#include "engine/core/World.h"
#include "engine/gfx/Camera.h"
#include "engine/input/Input.h"
#include "engine/ui/Image.h"
#include "game/audio/SoundManager.h"
#include "game/checkup/HospitalScene.h"
#include "game/kit/FollowStep.h"
#include "game/widgets/ProgressBar.h"

using namespace engine;

namespace {

const char* const kBarPath = "Canvas/Menus/BottomButtonsHolder";

// A cue that restarts on every call.
void PlayCue(SoundManager::Source SoundManager::*source) {
    // The member pointer is resolved after the null test, so callers can name a source without
    // having the manager at hand.
    if (SoundManager* sm = SoundManager::Instance()) sm->StopAndPlay_Sound(sm->*source);
}

}  // namespace

Instrument::Instrument() {
    // TestDistance is repeated and cancelled under this string, and the Anim methods are called by
    // name from animations, so the strings must stay in step with their users.
    Answer("TestDistance", &Instrument::TestDistance);
    Answer("AnimCottonBottleEnd", &Instrument::AnimCottonBottleEnd);
    Answer("AnimExamEnd", &Instrument::AnimExamEnd);
    Answer("AnimFingerPressEnd", &Instrument::AnimFingerPressEnd);
}

void Instrument::Awake() {
    if (dragItem) dragItem->gameObject().SetActive(false);
    // Taken before any press moves the instrument to ActiveItemHolder; both ways back to the slot
    // depend on it.
    StartParent = transform().parent();
    if (progressBar) progressBar->gameObject().SetActive(false);
}

void Instrument::Start() { StartRoutine("Start", WStart()); }

Routine Instrument::WStart() {
    StartPosition = transform().position();
    if (SceneObject* bar = World::Find(kBarPath)) ButtonsHolderAnim = bar->GetComponent<Animator>();
    SetBarShown(true);
    // Until this wait is over hospital is empty: IsMan answers false and the injection counts the
    // cotton pad as not done. The controller's one-second touch block outlasts it.
    co_await WaitSeconds{0.5f};
    if (Camera* camera = Camera::main()) hospital = camera->gameObject().GetComponent<HospitalScene>();
    if (SceneObject* under = World::Find("Canvas/TutorialHolderUnder")) TutorialHolderUnder = under->transform();
    if (SceneObject* over = World::Find("Canvas/TutorialHolderOver")) TutorialHolderOver = over->transform();
}

bool Instrument::IsMan() const { return hospital && hospital->bModelMan; }

bool Instrument::NameIs(const char* name) const { return dragItem && dragItem->gameObject().name == name; }

Transform* Instrument::Target() const { return IsMan() ? TargetPointMan.Get() : TargetPoint.Get(); }

void Instrument::SetBarShown(bool shown) {
    if (ButtonsHolderAnim) ButtonsHolderAnim->SetBool("bShow", shown);
}

void Instrument::ShowItem(bool inUse) {
    // The image is switched off, not its object; the cotton pad's first press reads this state to
    // tell whether it is still in its slot.
    if (icon) icon->SetEnabled(!inUse);
    if (dragItem) dragItem->gameObject().SetActive(inUse);
}

void Instrument::FindTutorialAnim() {
    if (tutorialAnim) return;
    if (SceneObject* hand = World::Find("TutorialAnim")) tutorialAnim = hand->GetComponent<Animator>();
}

void Instrument::PlayHand(const char* state) {
    if (tutorialAnim) tutorialAnim->Play(state);
}

void Instrument::PutHandAt(Vector3 world, const Ref<Transform>& holder, const char* state) {
    if (!tutorialAnim) return;
    tutorialAnim->transform().SetPosition(world);
    tutorialAnim->Play(state);
    if (holder) tutorialAnim->transform().SetParent(holder.Get());
}

// ---- pick-up, drag, release -------------------------------------------------------

void Instrument::OnPointerDown(PointerEventData&) {
    FindTutorialAnim();
    // A finished instrument cannot be taken again, and a cuff waiting for taps must not be picked
    // up by them.
    if (!bEnableDrag || bFinished || bPressureTest) return;

    const bool cottonDone = hospital && hospital->bCottonOK;
    if (bInjection && !cottonDone) {
        // The injection waits for the cotton pad: the hand shows where to start.
        Transform* grandparent = transform().parent() ? transform().parent()->parent() : nullptr;
        if (Transform* cotton = grandparent ? grandparent->Find("ButtonCotton/Icon") : nullptr)
            PutHandAt(cotton->position(), TutorialHolderOver, "HandPointer");
        return;
    }

    // First press of the pad: it goes to the bottle instead of following the finger. The closed
    // lock also makes OnBeginDrag refuse the same gesture, so rubbing needs a new press after
    // AnimCottonBottleEnd.
    if (bCotton && !bCottonEnabled && !bSnapToTarget && icon && icon->enabled()) {
        ShowItem(true);
        if (anim) anim->Play("CottonBottle");
        SetBarShown(false);
        if (ActiveItemHolder) transform().SetParent(ActiveItemHolder.Get());
        bEnableDrag = false;  // until the pad is soaked
        PlayCue(&SoundManager::ButtonClick);
        return;
    }

    ShowItem(true);
    if (!ButtonsHolderAnim) {
        if (SceneObject* bar = World::Find(kBarPath)) ButtonsHolderAnim = bar->GetComponent<Animator>();
    }
    SetBarShown(false);
    PlayCue(&SoundManager::ButtonClick);
    // Out of the slot, the instrument does not leave together with the bar that was just sent
    // away.
    if (ActiveItemHolder) transform().SetParent(ActiveItemHolder.Get());
}

void Instrument::OnBeginDrag(PointerEventData&) {
    const bool cottonDone = hospital && hospital->bCottonOK;
    if ((bInjection && !cottonDone) || bPressureTest || !bEnableDrag || bDrag || bFinished) return;
    // Replaces the position from WStart, as the press may have moved the instrument; MoveBack
    // flies to this point.
    StartPosition = transform().position();
    bDrag = true;
    TestDistance();
    InvokeRepeating("TestDistance", 0.1f, 0.1f);
    FindTutorialAnim();
    if (Transform* target = Target()) PutHandAt(target->position(), TutorialHolderUnder, "Circle");
}

void Instrument::OnDrag(PointerEventData&) {
    // Movement is merely noted here. TestDistance uses up the flag, so progress depends on the
    // number of tests with movement, not on how many drag events arrive.
    if (bCotton && bDrag && bCottonEnabled) bMoveCotton = true;
}

void Instrument::OnPointerUp(PointerEventData&) {
    // A pad still being soaked, or already full, stays where it is on release. Other instruments
    // always try to fly back, and MoveBack itself gives up if they have snapped on.
    if (!bCotton || (bDrag && bCottonEnabled && !bSnapToTarget)) {
        StartRoutine("MoveBack", MoveBack());
        StopTestDistance();
        PlayHand("default");
    }
}

void Instrument::Update() {
    // While the cuff waits for a tap, pointer input belongs to the tap test and nothing is
    // dragged.
    if (bTestFP) {
        TestFingerPress();
        return;
    }
    if (bDrag && bEnableDrag) FollowPointer();
}

void Instrument::FollowPointer() {
    const Vector3 pointer = Input::mousePosition();
    x = pointer.x;
    y = pointer.y;
    Camera* camera = Camera::main();
    if (!camera) return;
    Vector3 p = camera->ScreenToWorldPoint({x, y, 10});
    // The limits hold the goal, not the finger: a pointer at world x 4 pulls the instrument to
    // 2.5, and y -7 to -5.5.
    p.x = Mathf::Clamp(p.x, kMinX, kMaxX);
    p.y = Mathf::Clamp(p.y, kMinY, kMaxY);
    kit::StepTowards(transform(), p, static_cast<float>(mouseFollowSpeed));
}

// ---- the exam ---------------------------------------------------------------------

void Instrument::TestDistance() {
    Transform* target = Target();
    if (!target || !TestPoint) return;
    // Depth is left out, so objects on different layers can still meet. With the default
    // SnapDistance, 0.5 is still too far and 0.49 is close enough.
    const float d = Vector2::Distance(Vector2(TestPoint->position()), Vector2(target->position()));
    if (d >= SnapDistance) return;

    if (!bCotton) {
        StartRoutine("SnapToParent", SnapToParent());
        bDrag = false;
        return;
    }
    if (!progressBar) return;
    // Fullness is tested before progress is added, so the pad ends on the first test in range
    // after the bar has filled.
    if (progressBar->Value >= 1) {
        StopTestDistance();
        bMoveCotton = false;
        if (anim) anim->Play("CottonEnd");
        bCottonEnabled = false;
        progressBar->gameObject().SetActive(false);
    } else if (bMoveCotton) {
        bMoveCotton = false;
        // At ten tests a second a woman needs about 20 steps of 0.05, some 2 s of rubbing; a man
        // needs 34 steps of 0.03, about 3.4 s.
        progressBar->SetProgress(progressBar->Value + (IsMan() ? 0.03f : 0.05f));
        if (SoundManager* sm = SoundManager::Instance()) sm->Play_Sound(sm->Cotton);
    }
}

Routine Instrument::SnapToParent() {
    // A test that fires during the flight back, or after the exam, must not pull the instrument
    // onto the customer.
    if (bMovingBack || bFinished) {
        co_await WaitFixedStep{};
        co_return;
    }
    // Stays set from here on; it is what makes MoveBack leave the instrument alone when the finger
    // is lifted.
    bSnapToTarget = true;
    bEnableDrag = false;
    bDrag = false;
    StopTestDistance();
    PlayHand("default");
    float progress = 0;

    const bool man = IsMan();
    // The tilt has to come before the target is worked out, because turning the instrument also
    // moves its TestPoint.
    if (!man) {
        Vector3 e = transform().localEulerAngles();
        e.z += 15;
        transform().SetLocalEulerAngles(e);
    }
    Transform* targetPoint = Target();
    // The shift that brings TestPoint, not the object's origin, onto the target. With the target
    // at x 1.4, TestPoint at 1.0 and the origin at 0.2, the origin goes to 0.6.
    const Vector3 target = targetPoint && TestPoint
                               ? targetPoint->position() - TestPoint->position() + transform().position()
                               : transform().position();
    if (NameIs("Thermometer")) {
        if (anim) anim->Play("ThermometerActive");
        if (hospital && hospital->MouthOpen) hospital->MouthOpen->gameObject().SetActive(true);
    }
    const Vector3 startScale = transform().localScale;
    // Progress grows by 2 per second, so the glide takes half a second. It is applied to the
    // distance still left, which starts gently and closes in fast. The scale is taken from
    // startScale so that it does not compound: snapScale 1.2 at progress 0.5 gives 1.1.
    while (progress < 1) {
        const Vector3 position = transform().position();
        transform().SetPosition(position + (target - position) * Mathf::Clamp01(progress));
        progress += 2 * Time::fixedDeltaTime;
        if (man && snapScale != 1) transform().localScale = startScale * (1 + progress * (snapScale - 1));
        co_await WaitFixedStep{};
    }

    if (NameIs("Thermometer")) {
        co_await WaitSeconds{1.5f};
        PlayCue(&SoundManager::Temperature);
    } else if (NameIs("Stethoscope")) {
        if (anim) anim->Play("StethoscopeAnim");
        // Without a display there is neither a wait nor a sound, but the instrument's own
        // animation still runs.
        if (CardiographAnim) {
            CardiographAnim->gameObject().SetActive(true);
            CardiographAnim->Play("cardiograph");
            co_await WaitSeconds{0.8f};
            PlayCue(&SoundManager::Temperature);
        }
    } else if (NameIs("BloodPressureInstrument")) {
        bEnableDrag = false;
        co_await WaitSeconds{0.5f};
        // bTestFP opens the tap test in Update and goes off between taps; bPressureTest stays on
        // to refuse pick-up and drag throughout.
        bTestFP = true;
        bPressureTest = true;
        if (FingerPressPosition) PutHandAt(FingerPressPosition->position(), TutorialHolderOver, "HandPointer");
    } else if (NameIs("Injection")) {
        if (hospital && hospital->MouthOpen) hospital->MouthOpen->gameObject().SetActive(true);
        if (anim) anim->Play("Injection2");
        co_await WaitSeconds{1.3f};
        PlayCue(&SoundManager::Needle);
    }
    // Nothing is reported here; the exam counts as done when the animation calls AnimExamEnd.
    co_await WaitFixedStep{};
}

void Instrument::TestFingerPress() {
    // The position is not checked, so a tap anywhere on the screen counts.
    if (!Input::GetMouseButtonDown(0)) return;
    bTestFP = false;
    ++FingerPressCount;
    // Taps 1 and 2 play the pumping animation and reopen the test after a second; tap 3 ends the
    // exam and leaves the test closed.
    if (FingerPressCount < 3) {
        if (anim) anim->Play("BloodPressureActive");
        StartRoutine("EnableTestBloodPressureFP", EnableTestBloodPressureFP());
    } else {
        bFinished = true;
        bEnableDrag = false;
        if (anim) anim->Play("BloodPressureEnd");
        StopTestDistance();
    }
    PlayCue(&SoundManager::BloodPressure);
    PlayHand("default");
}

Routine Instrument::EnableTestBloodPressureFP() {
    // Tapping faster than once a second gains nothing, as presses during this wait are not
    // counted.
    co_await WaitSeconds{1.0f};
    bTestFP = true;
}

void Instrument::AnimFingerPressEnd() {
    if (!NameIs("BloodPressureInstrument")) return;
    // No holder is given because SnapToParent has already put the hand under its own.
    if (FingerPressPosition && tutorialAnim) {
        tutorialAnim->transform().SetPosition(FingerPressPosition->position());
        tutorialAnim->Play("HandPointer");
    }
}

void Instrument::AnimCottonBottleEnd() {
    // Releases the lock taken by the press that started the soaking.
    bEnableDrag = true;
    bCottonEnabled = true;
    if (icon && icon->transform().childCount() > 0) {
        icon->transform().GetChild(0)->gameObject().SetActive(true);
    }
    if (progressBar) {
        progressBar->gameObject().SetActive(true);
        progressBar->SetProgress(0);
    }
}

void Instrument::AnimExamEnd(int exam) {
    bFinished = true;
    ShowItem(false);
    bMovingBack = false;
    // Back in the slot at its own place: the bar may still be out of sight, so a world
    // position taken when it was shown would put the icon beside the slot.
    if (StartParent) transform().SetParent(StartParent.Get());
    transform().localPosition = {0, 0, 0};
    bEnableDrag = true;
    bDrag = false;
    SetBarShown(true);
    if (exam == 1) bTestFP = false;
    // Reported last, when the slot, lock and bar are back in order: the controller may answer by
    // starting the change of buttons, which hides the bar again later.
    if (hospital) hospital->ExamOver(exam);
    if (icon && icon->transform().parent() && icon->transform().parent()->childCount() > 0)
        icon->transform().parent()->GetChild(0)->gameObject().SetActive(true);
}

// ---- flying back --------------------------------------------------------------------

Routine Instrument::MoveBack() {
    bDrag = false;
    bEnableDrag = false;
    // One fixed step lets a snap begun at the moment of release set bSnapToTarget first. If it
    // did, or a flight is already under way, this call just reopens the lock and leaves.
    co_await WaitFixedStep{};
    if (bMovingBack || bSnapToTarget) {
        bEnableDrag = true;
        co_return;
    }
    SetBarShown(true);
    bMovingBack = true;
    co_await WaitSeconds{0.3f};
    const Vector3 from = transform().position();
    const float d = Vector3::Distance(from, StartPosition);
    // Skips a flight too short to see and keeps the division below away from zero.
    if (d > 0.05f) {
        // Keeps the speed the same for any distance: 3.4 units give a rate of 5, so s reaches 1 in
        // 0.2 s.
        const float rate = kFlySpeed / d;
        co_await WaitEndOfFrame{};
        float s = 0;
        while (s < 1) {
            s += Time::fixedDeltaTime * rate;
            transform().SetPosition(from + (StartPosition - from) * Mathf::Clamp01(s));
            co_await WaitFixedStep{};
        }
    }
    ShowItem(false);
    bMovingBack = false;
    if (StartParent) transform().SetParent(StartParent.Get());
    // Set after the parent, since it is measured from the slot; this corrects the landing if the
    // bar has moved since StartPosition was taken.
    transform().localPosition = {0, 0, 0};
    bEnableDrag = true;
}

void Instrument::OnApplicationFocus(bool hasFocus) {
    // The release may have been lost while the app was away, so a drag still open on return is
    // ended here as if the finger had been lifted.
    if (hasFocus && !appFoucs && bDrag) {
        bDrag = false;
        StopTestDistance();
        StartRoutine("MoveBack", MoveBack());
    }
    appFoucs = hasFocus;
}
