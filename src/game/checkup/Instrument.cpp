/*
 * Turns pointer and animation events into one exam per instrument. A press swaps the tray icon for
 * the large graphic, a drag starts a repeating TestDistance, and coming within reach starts
 * SnapToParent, which glides the tool into place and plays its exam; AnimExamEnd then sends it
 * back and tells the HospitalScene. Two kinds leave this path: the cotton pad is soaked first and
 * fills a bar by rubbing instead of snapping, and the cuff waits after the snap for taps read in
 * Update. The flags bEnableDrag, bDrag, bSnapToTarget and bFinished decide which events still
 * count.
 */
#include "game/checkup/Instrument.h"

#include <string_view>

#include "engine/anim/Animator.h"
#include "engine/core/SceneObject.h"
#include "engine/core/Time.h"
#include "engine/core/World.h"
#include "engine/gfx/Camera.h"
#include "engine/input/Input.h"
#include "engine/ui/Image.h"
#include "game/audio/SoundManager.h"
#include "game/checkup/HospitalScene.h"
#include "game/kit/InstructionLine.h"
#include "game/widgets/ProgressBar.h"

using namespace engine;

namespace {

const char* const kBarPath = "Canvas/Menus/BottomButtonsHolder";

}  // namespace

Instrument::Instrument(Kind kind) : DraggedTool({0.3f, kFlySpeed, 0.05f}), kind(kind) {
    Answer("TestDistance", &Instrument::TestDistance);
    Answer("AnimCottonBottleEnd", &Instrument::AnimCottonBottleEnd);
    Answer("AnimExamEnd", &Instrument::AnimExamEnd);
    Answer("AnimFingerPressEnd", &Instrument::AnimFingerPressEnd);
}

void Instrument::Awake() {
    DraggedTool::Awake();
    if (progressBar) progressBar->gameObject().SetActive(false);
}

void Instrument::Start() { StartRoutine("Start", WStart()); }

Routine Instrument::WStart() {
    StartPosition = transform().position();
    if (SceneObject* bar = World::Find(kBarPath)) ButtonsHolderAnim = bar->GetComponent<Animator>();
    SetBarShown(true);
    co_await WaitSeconds{0.5f};
    // Until here, unless it was set beforehand, hospital is null: IsMan then answers false, and
    // the injection counts the arm as not cleaned.
    if (Camera* camera = Camera::main()) hospital = camera->gameObject().GetComponent<HospitalScene>();
    if (SceneObject* under = World::Find("Canvas/TutorialHolderUnder")) TutorialHolderUnder = under->transform();
    if (SceneObject* over = World::Find("Canvas/TutorialHolderOver")) TutorialHolderOver = over->transform();
}

bool Instrument::IsMan() const { return hospital && hospital->bModelMan; }

Transform* Instrument::Target() const { return IsMan() ? TargetPointMan.Get() : TargetPoint.Get(); }

void Instrument::ShowInUse(bool inUse) {
    if (icon) icon->SetEnabled(!inUse);
    // Must be switched before the hint is asked for, because ShowTrayHint stays silent while an
    // instrument's dragItem is active.
    if (dragItem) dragItem->gameObject().SetActive(inUse);
    // Back on the tray, the tray says again what to do.
    if (!inUse && hospital) hospital->ShowTrayHint();
}

void Instrument::FindTutorialAnim() {
    if (tutorialAnim) return;
    if (SceneObject* hand = World::Find("TutorialAnim")) tutorialAnim = hand->GetComponent<Animator>();
}

void Instrument::PlayHand(const char* state) {
    if (tutorialAnim) tutorialAnim->Play(state);
    // The hand goes away when its step is done, and its line with it.
    if (std::string_view(state) == "default") InstructionLine::Hide();
}

void Instrument::PutHandAt(Vector3 world, const Ref<Transform>& holder, const char* state, text::Line line) {
    InstructionLine::Show(line);
    if (!tutorialAnim) return;
    tutorialAnim->transform().SetPosition(world);
    tutorialAnim->Play(state);
    if (holder) tutorialAnim->transform().SetParent(holder.Get());
}

text::Line Instrument::DropLine() const {
    switch (kind) {
    case Kind::BloodPressure: return text::Line::PutCuffOn;
    case Kind::Stethoscope: return text::Line::ListenToHeart;
    case Kind::Thermometer: return text::Line::TakeTemperature;
    case Kind::CottonPad: return text::Line::RubWithPad;
    case Kind::Injection: return text::Line::GiveInjection;
    }
    return text::Line::Count;
}

// ---- pick-up, drag, release -------------------------------------------------------

void Instrument::OnPointerDown(PointerEventData&) {
    FindTutorialAnim();
    if (!bEnableDrag || bFinished || bPressureTest) return;

    const bool cottonDone = hospital && hospital->bCottonOK;
    if (kind == Kind::Injection && !cottonDone) {
        // The injection waits for the cotton pad: the hand shows where to start.
        Transform* grandparent = transform().parent() ? transform().parent()->parent() : nullptr;
        if (Transform* cotton = grandparent ? grandparent->Find("ButtonCotton/Icon") : nullptr)
            PutHandAt(cotton->position(), TutorialHolderOver, "HandPointer", text::Line::CleanArmFirst);
        return;
    }

    // An enabled icon means the pad is not in use, since ShowInUse turns the icon off. Without
    // that test a press during the CottonEnd animation, when bCottonEnabled is false again, would
    // start a second soak. A soaked pad released early keeps bCottonEnabled and skips this branch
    // next time.
    if (kind == Kind::CottonPad && !bCottonEnabled && !bSnapToTarget && icon && icon->enabled()) {
        // The soak says where the pad goes; the hand waits for the soak's end.
        if (tutorialAnim) tutorialAnim->Play("default");
        InstructionLine::Show(text::Line::RubWithPad);
        ShowInUse(true);
        if (anim) anim->Play("CottonBottle");
        SetBarShown(false);
        if (ActiveItemHolder) transform().SetParent(ActiveItemHolder.Get());
        bEnableDrag = false;  // until the pad is soaked
        bHeldThroughSoak_ = true;
        SoundManager::Restart(&SoundManager::ButtonClick);
        return;
    }

    ShowInUse(true);
    if (!ButtonsHolderAnim) {
        if (SceneObject* bar = World::Find(kBarPath)) ButtonsHolderAnim = bar->GetComponent<Animator>();
    }
    SetBarShown(false);
    SoundManager::Restart(&SoundManager::ButtonClick);
    if (ActiveItemHolder) transform().SetParent(ActiveItemHolder.Get());
}

void Instrument::OnBeginDrag(PointerEventData&) { BeginDragging(); }

void Instrument::BeginDragging() {
    const bool cottonDone = hospital && hospital->bCottonOK;
    // The bDrag test keeps a second start, such as the event system's after the soak has already
    // begun the drag, from adding another repeating TestDistance.
    if ((kind == Kind::Injection && !cottonDone) || bPressureTest || !bEnableDrag || bDrag || bFinished) return;
    StartPosition = transform().position();
    bDrag = true;
    TestDistance();
    InvokeRepeating("TestDistance", 0.1f, 0.1f);
    FindTutorialAnim();
    if (Transform* target = Target()) PutHandAt(target->position(), TutorialHolderUnder, "Circle", DropLine());
}

// Only marks that the pointer moved; TestDistance uses up the mark at a later tick, so a pad held
// still makes no progress.
void Instrument::OnDrag(PointerEventData&) {
    if (kind == Kind::CottonPad && bDrag && bCottonEnabled) bMoveCotton = true;
}

void Instrument::OnPointerUp(PointerEventData&) {
    bHeldThroughSoak_ = false;
    // The pad is sent back only from an unfinished rub. A lift during the soak or after the full
    // bar was noticed leaves it in place, so that its animation can play out.
    if (kind != Kind::CottonPad || (bDrag && bCottonEnabled && !bSnapToTarget)) {
        StartMoveBack();
        StopTestDistance();
        // Put on her before the finger lifted, the instrument's next step (the cuff's pump)
        // has shown its own hand and line, which the release leaves alone.
        if (!bSnapToTarget) PlayHand("default");
    }
}

void Instrument::Update() {
    if (bTestFP) {
        TestFingerPress();
        return;
    }
    FollowPointer();
}

// ---- the exam ---------------------------------------------------------------------

void Instrument::TestDistance() {
    Transform* target = Target();
    if (!target || !TestPoint) return;
    if (!Reaches(TestPoint->position(), target->position())) return;

    if (kind != Kind::CottonPad) {
        StartRoutine("SnapToParent", SnapToParent());
        bDrag = false;
        return;
    }
    if (!progressBar) return;
    // The full bar is seen on a tick after the stroke that filled it, which needs the pad in reach
    // but no further movement. Clearing bCottonEnabled then stops OnDrag from marking strokes and
    // OnPointerUp from sending the pad back.
    if (progressBar->Value >= 1) {
        StopTestDistance();
        PlayHand("default");
        bMoveCotton = false;
        if (anim) anim->Play("CottonEnd");
        bCottonEnabled = false;
        progressBar->gameObject().SetActive(false);
    } else if (bMoveCotton) {
        bMoveCotton = false;
        // Ticks come 0.1 s apart, so on a woman about 20 ticks with movement, some 2 s of rubbing,
        // bring the value to 1; on a man it takes about 34, some 3.4 s.
        progressBar->SetProgress(progressBar->Value + (IsMan() ? 0.03f : 0.05f));
        SoundManager::Play(&SoundManager::Cotton);
    }
}

Routine Instrument::SnapToParent() {
    if (bMovingBack || bFinished) {
        co_await WaitFixedStep{};
        co_return;
    }
    bSnapToTarget = true;
    bEnableDrag = false;
    bDrag = false;
    StopTestDistance();
    PlayHand("default");
    float progress = 0;

    const bool man = IsMan();
    // The turn must come before the offset to TestPoint is read below, or the offset would be that
    // of the unturned tool.
    if (!man) {
        Vector3 e = transform().localEulerAngles();
        e.z += 15;
        transform().SetLocalEulerAngles(e);
    }
    Transform* targetPoint = Target();
    // Moves the tool so that TestPoint, not its own origin, lands on the target: with the target
    // at x = 5, TestPoint at 3 and the tool at 2, it goes to 5 - 3 + 2 = 4, which puts TestPoint
    // at 5.
    const Vector3 target = targetPoint && TestPoint
                               ? targetPoint->position() - TestPoint->position() + transform().position()
                               : transform().position();
    if (kind == Kind::Thermometer) {
        if (anim) anim->Play("ThermometerActive");
        if (hospital && hospital->MouthOpen) hospital->MouthOpen->gameObject().SetActive(true);
    }
    const Vector3 startScale = transform().localScale;
    // Each step covers a growing share of the way left, so the glide starts softly and closes in
    // on the target. progress rises by twice the step time and reaches 1 after about half a
    // second. The scale is worked from startScale, not the current one, or the growth would
    // compound: with snapScale 1.5, progress 0.5 gives 1.25 times the start.
    while (progress < 1) {
        const Vector3 position = transform().position();
        transform().SetPosition(position + (target - position) * Mathf::Clamp01(progress));
        progress += 2 * Time::fixedDeltaTime;
        if (man && snapScale != 1) transform().localScale = startScale * (1 + progress * (snapScale - 1));
        co_await WaitFixedStep{};
    }

    if (kind == Kind::Thermometer) {
        co_await WaitSeconds{1.5f};
        SoundManager::Restart(&SoundManager::Temperature);
    } else if (kind == Kind::Stethoscope) {
        if (anim) anim->Play("StethoscopeAnim");
        if (CardiographAnim) {
            CardiographAnim->gameObject().SetActive(true);
            CardiographAnim->Play("cardiograph");
            co_await WaitSeconds{0.8f};
            SoundManager::Restart(&SoundManager::Temperature);
        }
    } else if (kind == Kind::BloodPressure) {
        bEnableDrag = false;
        co_await WaitSeconds{0.5f};
        // From here Update reads taps, and bPressureTest makes OnPointerDown and BeginDragging
        // ignore the same touches.
        bTestFP = true;
        bPressureTest = true;
        if (FingerPressPosition)
            PutHandAt(FingerPressPosition->position(), TutorialHolderOver, "HandPointer", text::Line::PumpCuff);
    } else if (kind == Kind::Injection) {
        if (hospital && hospital->MouthOpen) hospital->MouthOpen->gameObject().SetActive(true);
        if (anim) anim->Play("Injection2");
        co_await WaitSeconds{1.3f};
        SoundManager::Restart(&SoundManager::Needle);
    }
    co_await WaitFixedStep{};
}

void Instrument::TestFingerPress() {
    // A press anywhere on the screen counts, since its position is not tested.
    if (!Input::GetMouseButtonDown(0)) return;
    ++FingerPressCount;
    SoundManager::Restart(&SoundManager::BloodPressure);
    // With kPumpTaps at 3, taps 1 and 2 replay the pump from its start and the third ends the
    // test.
    if (FingerPressCount < kPumpTaps) {
        // Every tap pumps, also one while the pump before it still plays: the line keeps
        // asking and the hand comes back when the pump is over.
        if (anim) anim->Play("BloodPressureActive", -1, 0);
        // Played directly, because PlayHand would also hide the line.
        if (tutorialAnim) tutorialAnim->Play("default");
        return;
    }
    bTestFP = false;
    bFinished = true;
    bEnableDrag = false;
    if (anim) anim->Play("BloodPressureEnd");
    StopTestDistance();
    PlayHand("default");
}

void Instrument::AnimFingerPressEnd() {
    if (kind != Kind::BloodPressure) return;
    if (FingerPressPosition && tutorialAnim) {
        tutorialAnim->transform().SetPosition(FingerPressPosition->position());
        tutorialAnim->Play("HandPointer");
        InstructionLine::Show(text::Line::PumpCuff);
    }
}

void Instrument::AnimCottonBottleEnd() {
    // Must be on before BeginDragging below, which refuses while it is off.
    bEnableDrag = true;
    bCottonEnabled = true;
    if (icon && icon->transform().childCount() > 0) {
        icon->transform().GetChild(0)->gameObject().SetActive(true);
    }
    if (progressBar) {
        progressBar->gameObject().SetActive(true);
        progressBar->SetProgress(0);
    }
    // A finger that stayed down through the soak goes on with the pad; one lifted is
    // shown the pad lying there.
    if (bHeldThroughSoak_ && Input::GetMouseButton(0))
        BeginDragging();
    else
        PutHandAt(transform().position(), TutorialHolderOver, "HandPointer", text::Line::DragPadToElbow);
}

void Instrument::AnimExamEnd(int exam) {
    bFinished = true;
    ReturnToSlot();
    bDrag = false;
    SetBarShown(true);
    if (exam == 1) bTestFP = false;
    // For exam 4 this sets bCottonOK, which unlocks the injection. If the tool's dragItem is still
    // active now, the tray hint stays away until ShowInUse(false) asks for it again.
    if (hospital) hospital->ExamOver(exam);
    if (icon && icon->transform().parent() && icon->transform().parent()->childCount() > 0)
        icon->transform().parent()->GetChild(0)->gameObject().SetActive(true);
}
