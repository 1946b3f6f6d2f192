/*
 * Runs one draggable tool of the tattoo removal, with kind choosing between fluid cotton, cream,
 * cloth and blood cotton. A press picks the tool up, and a drag starts the repeating TestDistance,
 * which acts once the tool reaches the tattoo: the fluid cotton and the cloth rub the progress bar
 * up, the cream goes on at once, and the blood cotton plays its wipe. AnimCottonBottleEnd readies
 * the soaked pad, and AnimExamEnd finishes a tool and puts it back. Steps are reported to the
 * salon's controller, whose phase decides whether the cloth may be used and what a finished
 * animation reports.
 */
#include "game/salon/Cotton_RemoveTattoo.h"

#include <algorithm>

#include "engine/anim/Animator.h"
#include "engine/core/Log.h"
#include "engine/core/SceneObject.h"
#include "engine/core/Time.h"
#include "engine/core/Transform.h"
#include "engine/core/World.h"
#include "engine/gfx/Camera.h"
#include "engine/input/Input.h"
#include "engine/ui/Image.h"
#include "engine/ui/PointerEventData.h"
#include "game/audio/SoundManager.h"
#include "game/salon/SalonController.h"
#include "game/widgets/ProgressBar.h"

using namespace engine;

Cotton_RemoveTattoo::Cotton_RemoveTattoo(Kind kind) : DraggedTool({0.2f, kFlySpeed, 0.1f}), kind(kind) {
    // InvokeRepeating calls TestDistance by this same string, so the two must match.
    Answer("TestDistance", &Cotton_RemoveTattoo::TestDistance);
    Answer("AnimCottonBottleEnd", &Cotton_RemoveTattoo::AnimCottonBottleEnd);
    Answer("AnimExamEnd", &Cotton_RemoveTattoo::AnimExamEnd);
}

void Cotton_RemoveTattoo::Start() { StartRoutine("WStart", WStart()); }

Routine Cotton_RemoveTattoo::WStart() {
    StartPosition = transform().position();
    if (SceneObject* bar = World::Find("Canvas/Menus/BottomButtonsHolder")) ButtonsHolderAnim = bar->GetComponent<Animator>();
    // Until this wait is over and the controller is found, Report drops its events and
    // BeginDragging refuses to start.
    co_await WaitSeconds{0.5f};
    if (Camera* camera = Camera::main()) gameplay = camera->gameObject().GetComponent<SalonController>();
}

// Until the controller is found the salon counts as just started.
SalonPhase Cotton_RemoveTattoo::Phase() const { return gameplay ? gameplay->phase() : SalonPhase::ChoosingDesign; }

void Cotton_RemoveTattoo::Report(SalonEvent event) {
    if (gameplay) gameplay->Report(event);
}

void Cotton_RemoveTattoo::HandPlay(const char* state) {
    if (tutorialAnim) tutorialAnim->Play(state);
}

void Cotton_RemoveTattoo::ShowInUse(bool inUse) {
    if (icon) icon->gameObject().SetActive(!inUse);
    if (dragItem) dragItem->gameObject().SetActive(inUse);
    // At rest the slot takes the press; in use only the drawn pad does, wherever it is drawn.
    if (Image* slotArea = gameObject().GetComponent<Image>()) slotArea->raycastTarget = !inUse;
}

// --- Picking the tool up -------------------------------------------------------------------

void Cotton_RemoveTattoo::OnPointerDown(PointerEventData& /*eventData*/) {
    // Comes before the refusals below, so the hand can be shown even when the press picks nothing
    // up.
    if (tutorialAnim) tutorialAnim->gameObject().SetActive(true);
    if (!bEnableDrag || bFinished) return;
    // Relies on the order of SalonPhase: phases before CreamOn must be declared before it.
    if (kind == Kind::Cloth && Phase() < SalonPhase::CreamOn) {
        // The cream goes on first: the hand shows where it is.
        Transform* bar = transform().parent() ? transform().parent()->parent() : nullptr;
        if (Transform* cream = bar ? bar->Find("ButtonCream/Icon") : nullptr; cream && tutorialAnim) {
            tutorialAnim->transform().SetPosition(cream->position());
            HandPlay("HandPointer");
        }
        return;
    }
    HandPlay("default");
    const bool iconShown = icon && icon->gameObject().activeSelf();
    // The first press on the fluid cotton only starts the soaking. The drag stays barred until
    // AnimCottonBottleEnd, which also sets bCottonEnabled, so later presses pass this branch by.
    if (kind == Kind::FluidCotton && !bCottonEnabled && !bSnapToTarget && iconShown) {
        PickUp();
        if (anim) anim->Play("CottonBottle");
        bEnableDrag = false;  // until the pad has soaked
        bHeldThroughSoak_ = true;
        return;
    }
    if (Phase() == SalonPhase::CreamOn && kind == Kind::Cloth) {
        bEnableDrag = true;
        bCottonEnabled = true;
    }
    PickUp();
}

void Cotton_RemoveTattoo::PickUp() {
    // PutBackAtOnce gives the icon and the old parent back; the bar of buttons is shown again
    // separately by PutCreamOn and AnimExamEnd.
    ShowInUse(true);
    SetBarShown(false);
    if (ActiveItemHolder) transform().SetParent(ActiveItemHolder.Get());
}

void Cotton_RemoveTattoo::OnPointerUp(PointerEventData& /*eventData*/) {
    // Letting go during the soak clears this, so the pad does not start following a finger that is
    // no longer down.
    bHeldThroughSoak_ = false;
    // The fluid cotton flies back only from a drag with a soaked pad. bDrag is read here, so this
    // has to run before OnEndDrag clears it.
    if (kind == Kind::FluidCotton && !(bDrag && bCottonEnabled && !bSnapToTarget)) return;
    // A finished blood cotton stays on the skin while its wipe plays; AnimExamEnd puts it back.
    if (!(kind == Kind::BloodCotton && bFinished)) StartMoveBack();
    StopTestDistance();
    HandPlay("default");
}

// --- Dragging ----------------------------------------------------------------------------------

void Cotton_RemoveTattoo::OnBeginDrag(PointerEventData& /*eventData*/) { BeginDragging(); }

void Cotton_RemoveTattoo::BeginDragging() {
    // Called both by the drag event and at the end of the soak; the test of bDrag keeps a second
    // call from starting the repeated test again.
    if (!bEnableDrag || bDrag || bFinished || !gameplay) return;
    bDrag = true;
    // Taken anew for each drag: PutBackAtOnce returns the tool to this place.
    StartPosition = transform().position();
    InvokeRepeating("TestDistance", 0, kTestSeconds);
    const Vector3 onSkin = tattoo ? tattoo->position() : Vector3{};
    if (TestPoint) TestPoint->SetPosition(onSkin);
    if (!(kind == Kind::Cloth && Phase() != SalonPhase::CreamOn) && tutorialAnim) {
        tutorialAnim->transform().SetPosition(onSkin);
        HandPlay("Circle");
    }
    if (!bStarted) {
        bStarted = true;
        if (TattooRemoveFluid) TattooRemoveFluid->SetEnabled(true);
    }
}

void Cotton_RemoveTattoo::Update() { FollowPointer(); }

void Cotton_RemoveTattoo::OnDrag(PointerEventData& /*eventData*/) {
    // Marks that the finger has moved since the last test. Rub uses the mark up, so a pad held
    // still over the tattoo makes no progress.
    if ((kind == Kind::FluidCotton && bCottonEnabled) || kind == Kind::Cloth) bMoveCotton = true;
}

void Cotton_RemoveTattoo::OnEndDrag(PointerEventData& /*eventData*/) { bDrag = false; }

// --- Working on the tattoo ------------------------------------------------------------------------

void Cotton_RemoveTattoo::TestDistance() {
    if (!TestPoint || !TargetPoint) return;
    const bool reaches = Reaches(TargetPoint->position(), TestPoint->position());
    if (!reaches) return;
    switch (kind) {
    case Kind::FluidCotton:
    case Kind::Cloth:
        Rub();
        return;
    case Kind::Cream:
        PutCreamOn();
        return;
    case Kind::BloodCotton:
        // The blood cotton wipes on the spot; its animation hides the blood and ends the job.
        bDrag = false;
        bMovingBack = false;
        // Blocks further presses and drags, and tells OnPointerUp not to send the pad back.
        bFinished = true;
        bEnableDrag = false;
        StopTestDistance();
        HandPlay("Circle");
        if (anim) anim->Play("RemoveBlood");
        SoundManager::Play(&SoundManager::Cotton);
        return;
    }
}

void Cotton_RemoveTattoo::Rub() {
    if (!progressBar) return;
    // Seen by the test after the one that filled the bar. From 0 it takes 34 steps of 0.03, as 33
    // give only 0.99.
    if (progressBar->Value >= 1) {
        StopTestDistance();
        bMoveCotton = false;
        if (anim) anim->Play("CottonEnd");
        bCottonEnabled = false;
        progressBar->gameObject().SetActive(false);
        if (kind == Kind::Cloth && Phase() == SalonPhase::CreamOn) {
            Report(SalonEvent::CreamRubbedIn);
            if (TattooRemoveFluid) TattooRemoveFluid->transform().localScale = TattooRemoveFluidScale;
        }
        return;
    }
    if (!bMoveCotton) return;
    bMoveCotton = false;
    progressBar->SetProgress(progressBar->Value + 0.03f);
    const float progress = progressBar->Value;
    if (TattooRemoveFluid) {
        if (kind == Kind::FluidCotton) {
            // The fluid keeps its size and grows more opaque with progress.
            TattooRemoveFluid->color = {1, 1, 1, progress};
            TattooRemoveFluid->transform().localScale = TattooRemoveFluidScale;
        } else {
            // The cream keeps its opacity and spreads from 0.3 of its size, where PutCreamOn left
            // it, to the whole: at progress 0.5 the factor is 0.65.
            TattooRemoveFluid->transform().localScale = TattooRemoveFluidScale * (progress * 0.7f + 0.3f);
            TattooRemoveFluid->color = {1, 1, 1, 1};
        }
    }
    SoundManager::Play(&SoundManager::Cotton);
}

void Cotton_RemoveTattoo::PutCreamOn() {
    StartMoveBack();
    StopTestDistance();
    HandPlay("default");
    bSnapToTarget = true;
    bEnableDrag = false;
    bDrag = false;
    if (TattooRemoveFluid) {
        TattooRemoveFluid->gameObject().SetActive(true);
        TattooRemoveFluid->SetEnabled(true);
        TattooRemoveFluid->color = {1, 1, 1, 1};
        TattooRemoveFluid->transform().localScale = TattooRemoveFluidScale * 0.3f;
        TattooRemoveFluid->sprite = TattooRemoveFluidSprite;
    }
    Report(SalonEvent::CreamOn);
    if (progressBar) {
        // The cream adds nothing to the bar itself; it is emptied and shown for the rubbing that
        // follows.
        progressBar->SetProgress(0);
        progressBar->gameObject().SetActive(true);
    }
    bFinished = true;
    // Ends the flight begun above by clearing bMovingBack, so the cream is on its button at once.
    // It also sets bEnableDrag again, but bFinished keeps further presses out.
    PutBackAtOnce();
    SetBarShown(true);
}

// Back on its button, icon showing.
void Cotton_RemoveTattoo::PutBackAtOnce() {
    ShowInUse(false);
    bMovingBack = false;
    transform().SetParent(StartParent.Get());
    transform().SetPosition(StartPosition);
    bEnableDrag = true;
    ShowDoneBadge();
}

void Cotton_RemoveTattoo::ShowDoneBadge() {
    // The badge is found by its place as the first child of the icon's parent, so the order of
    // those children matters.
    if (icon && icon->transform().parent() && icon->transform().parent()->childCount() > 0)
        icon->transform().parent()->GetChild(0)->gameObject().SetActive(true);
}

void Cotton_RemoveTattoo::AnimCottonBottleEnd() {
    bEnableDrag = true;
    bCottonEnabled = true;
    // Likewise found by order: the icon's first child is the image switched on once the pad is
    // soaked.
    if (icon && icon->transform().childCount() > 0)
        if (auto* soaked = icon->transform().GetChild(0)->gameObject().GetComponent<Image>()) soaked->SetEnabled(true);
    if (progressBar) {
        progressBar->gameObject().SetActive(true);
        progressBar->SetProgress(0);
    }
    // Rub sets the fluid's scale from this value, so it is stored before the first rub can happen.
    if (TattooRemoveFluid) TattooRemoveFluidScale = TattooRemoveFluid->transform().localScale;
    // A finger that stayed down through the soak goes on with the pad.
    if (bHeldThroughSoak_ && Input::GetMouseButton(0)) BeginDragging();
}

void Cotton_RemoveTattoo::AnimExamEnd(int /*exam*/) {
    bFinished = true;
    PutBackAtOnce();
    const SalonPhase phase = Phase();
    // The phase, not the kind, chooses the report: FirstPass means the blood is wiped, another
    // phase before RemovalDone that the fluid has soaked in, and a later one that the cloth is
    // done. As above, the order of SalonPhase counts.
    if (phase == SalonPhase::FirstPass) {
        Report(SalonEvent::BloodWiped);
    } else if (phase < SalonPhase::RemovalDone) {
        SetBarShown(true);
        Report(SalonEvent::FluidSoaked);
        StartRoutine("HideFluid", HideFluid());
    } else {
        Log::Info("KRAJ: upali dugme");
        Report(SalonEvent::ClothDone);
        StartRoutine("HideFluid", HideFluid());
    }
    HandPlay("default");
}

// --- Timed sequences --------------------------------------------------------------------------------

Routine Cotton_RemoveTattoo::HideFluid() {
    // The image is tested again after each wait, so the fade ends quietly if it is destroyed
    // meanwhile.
    for (float a = 1; TattooRemoveFluid;) {
        a = std::max(0.f, a - kHideFluidRate * Time::fixedDeltaTime);
        TattooRemoveFluid->color = {1, 1, 1, a};
        if (a <= 0) {
            // Switched off once fully transparent; PutCreamOn switches the same object on again
            // and resets its colour.
            TattooRemoveFluid->gameObject().SetActive(false);
            break;
        }
        co_await WaitFixedStep{};
    }
}
