/*
 * Lets the player carry a tool from the bar to the tattoo and turns the rubbing into progress. A
 * press swaps the icon for the dragged item, a drag starts a repeating reach test, and that test
 * fills the bar, applies the cream or starts the wipe. Three flags pick the tool, and none of them
 * set means the cream. The tools work in turn through the salon's shared Phase: the cream sets 14,
 * which the cloth needs, and the cloth sets 15. The static bEnableDrag locks all tools together,
 * so a path that clears it needs a later step that sets it again.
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
#include "engine/ui/RawImage.h"
#include "game/audio/SoundManager.h"
#include "game/kit/FollowStep.h"
#include "game/salon/TattooSalonGameplay.h"
#include "game/widgets/ProgressBar.h"

using namespace engine;

namespace {

void PlayCotton() {
    if (SoundManager* sm = SoundManager::Instance()) sm->Play_Sound(sm->Cotton);
}

// Depth is left out, so a tool drawn nearer to the camera than the tattoo can still be within
// reach.
float DistanceXY(Vector3 a, Vector3 b) { return Vector2::Distance({a.x, a.y}, {b.x, b.y}); }

}  // namespace

Cotton_RemoveTattoo::Cotton_RemoveTattoo() {
    Answer("TestDistance", &Cotton_RemoveTattoo::TestDistance);
    Answer("AnimCottonBottleEnd", &Cotton_RemoveTattoo::AnimCottonBottleEnd);
    Answer("AnimExamEnd", &Cotton_RemoveTattoo::AnimExamEnd);
}

void Cotton_RemoveTattoo::Awake() {
    if (dragItem) dragItem->gameObject().SetActive(false);
    // PickUp moves the tool under another parent, so its home has to be noted before the first
    // press.
    StartParent = transform().parent();
}

void Cotton_RemoveTattoo::Start() { StartRoutine("WStart", WStart()); }

// While gameplay is still unset, Phase() gives -1 and OnBeginDrag refuses to start, so a tool
// cannot work on the tattoo before the lookup that follows the half-second wait.
Routine Cotton_RemoveTattoo::WStart() {
    StartPosition = transform().position();
    if (SceneObject* bar = World::Find("Canvas/Menus/BottomButtonsHolder")) ButtonsHolderAnim = bar->GetComponent<Animator>();
    co_await WaitSeconds{0.5f};
    if (Camera* camera = Camera::main()) gameplay = camera->gameObject().GetComponent<TattooSalonGameplay>();
}

// The -1 for a missing controller is below each phase tested here: the cloth counts as too early,
// and AnimExamEnd takes its "below 15" branch, which therefore checks gameplay again.
int Cotton_RemoveTattoo::Phase() const { return gameplay ? gameplay->Phase : -1; }

void Cotton_RemoveTattoo::HandPlay(const char* state) {
    if (tutorialAnim) tutorialAnim->Play(state);
}

void Cotton_RemoveTattoo::SetBarShown(bool shown) {
    if (ButtonsHolderAnim) ButtonsHolderAnim->SetBool("bShow", shown);
}

// --- Picking the tool up -------------------------------------------------------------------

void Cotton_RemoveTattoo::OnPointerDown(PointerEventData& /*eventData*/) {
    if (tutorialAnim) tutorialAnim->gameObject().SetActive(true);
    if (!bEnableDrag || bFinished) return;
    if (bCloth && Phase() <= 13) {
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
    // The first press on the fluid cotton only starts the soaking. AnimCottonBottleEnd later sets
    // bCottonEnabled and releases the lock; without that event no tool could be picked up again.
    if (bCotton && !bCottonEnabled && !bSnapToTarget && iconShown) {
        PickUp();
        if (anim) anim->Play("CottonBottle");
        bEnableDrag = false;  // until the pad has soaked
        return;
    }
    if (Phase() == 14 && bCloth) {
        bEnableDrag = true;
        bCottonEnabled = true;
    }
    PickUp();
    if (const Camera* camera = Camera::main()) {
        const Vector3 pointer = Input::mousePosition();
        dragOffset = transform().position() - camera->ScreenToWorldPoint({pointer.x, pointer.y, 10});
    }
}

void Cotton_RemoveTattoo::PickUp() {
    if (icon) icon->gameObject().SetActive(false);
    if (dragItem) dragItem->gameObject().SetActive(true);
    SetBarShown(false);
    if (ActiveItemHolder) transform().SetParent(ActiveItemHolder.Get());
}

void Cotton_RemoveTattoo::OnPointerUp(PointerEventData& /*eventData*/) {
    // The fluid cotton flies back only from a drag with a soaked pad. Letting go while it soaks,
    // or after the bar is full, leaves the return to the animation events. The test reads bDrag,
    // so it relies on running before OnEndDrag clears it.
    if (bCotton && !(bDrag && bCottonEnabled && !bSnapToTarget)) return;
    // A blood cotton that has reached its target stays there to play its wipe; AnimExamEnd puts it
    // back.
    if (!(IsBloodCotton() && bFinished)) StartRoutine("MoveBack", MoveBack());
    CancelInvoke("TestDistance");
    HandPlay("default");
}

// --- Dragging ----------------------------------------------------------------------------------

void Cotton_RemoveTattoo::OnBeginDrag(PointerEventData& eventData) {
    if (!bEnableDrag || bDrag || bFinished || !gameplay) return;
    bDrag = true;
    // The flight back aims at the spot where this drag began, not at the position noted in WStart.
    StartPosition = transform().position();
    if (const Camera* camera = Camera::main())
        diffPos = StartPosition - camera->ScreenToWorldPoint({eventData.position.x, eventData.position.y, 10});
    // The first test comes without delay, then one every 0.1 seconds until something cancels it.
    // OnEndDrag does not, so OnPointerUp and the finishing branches have to.
    InvokeRepeating("TestDistance", 0, kTestSeconds);
    const Vector3 tattoo = gameplay->stencil ? gameplay->stencil->transform().position() : Vector3{};
    if (TestPoint) TestPoint->SetPosition(tattoo);
    if (!(bCloth && Phase() != 14) && tutorialAnim) {
        tutorialAnim->transform().SetPosition(tattoo);
        HandPlay("Circle");
    }
    if (!bStarted) {
        bStarted = true;
        if (TattooRemoveFluid) TattooRemoveFluid->SetEnabled(true);
    }
}

void Cotton_RemoveTattoo::Update() {
    if (!bDrag || !bEnableDrag) return;
    const Camera* camera = Camera::main();
    if (!camera) return;
    const Vector3 pointer = Input::mousePosition();
    x = pointer.x;
    y = pointer.y;
    Vector3 target = camera->ScreenToWorldPoint({x, y, 10});
    // The limits keep the tool in the working area whatever the pointer does: a pointer at x = 4
    // gives a target of 2.5.
    target.x = Mathf::Clamp(target.x, -2.5f, 2.5f);
    target.y = Mathf::Clamp(target.y, -5.5f, 1.6f);
    kit::StepTowards(transform(), target, static_cast<float>(mouseFollowSpeed));
}

void Cotton_RemoveTattoo::OnDrag(PointerEventData& /*eventData*/) {
    // Only notes that the finger moved. TestDistance uses the note up on its next tick within
    // reach, so holding the tool still adds no progress, and many drag events between two ticks
    // count once.
    if ((bCotton && bCottonEnabled) || bCloth) bMoveCotton = true;
}

void Cotton_RemoveTattoo::OnEndDrag(PointerEventData& /*eventData*/) { bDrag = false; }

void Cotton_RemoveTattoo::OnApplicationFocus(bool hasFocus) {
    // Acts when focus returns, not when it is lost: a drag still marked as running may have missed
    // its release, so the tool is sent home and the test stopped.
    if (hasFocus && !appFoucs && bDrag) {
        bDrag = false;
        CancelInvoke("TestDistance");
        StartRoutine("MoveBack", MoveBack());
    }
    appFoucs = hasFocus;
}

// --- Working on the tattoo ------------------------------------------------------------------------

void Cotton_RemoveTattoo::TestDistance() {
    if (!TestPoint || !TargetPoint) return;
    const bool reaches = DistanceXY(TestPoint->position(), TargetPoint->position()) < SnapDistance;
    if (!reaches) return;
    if (bCotton || bCloth) {
        if (!progressBar) return;
        // The full bar is noticed on the tick after the one that filled it, and this is checked
        // before movement, so the job ends even if the finger has stopped.
        if (progressBar->Value >= 1) {
            CancelInvoke("TestDistance");
            bMoveCotton = false;
            if (anim) anim->Play("CottonEnd");
            bCottonEnabled = false;
            progressBar->gameObject().SetActive(false);
            // Phase() can be 14 only with a controller present, so gameplay needs no check of its
            // own. AnimExamEnd later reads the 15 to report the tattoo as removed.
            if (bCloth && Phase() == 14) {
                gameplay->Phase = 15;
                if (TattooRemoveFluid) TattooRemoveFluid->transform().localScale = TattooRemoveFluidScale;
            }
            return;
        }
        if (!bMoveCotton) return;
        bMoveCotton = false;
        // From 0, 33 steps reach 0.99 and the 34th passes 1, so the job takes about 3.4 seconds of
        // steady rubbing at ten tests a second.
        progressBar->SetProgress(progressBar->Value + 0.03f);
        const float progress = progressBar->Value;
        if (TattooRemoveFluid) {
            // The cotton fades the fluid in at full size, while the cloth spreads it at full
            // opacity: half progress gives 0.5 * 0.7 + 0.3 = 0.65 of the full scale.
            if (bCotton) {
                TattooRemoveFluid->color = {1, 1, 1, progress};
                TattooRemoveFluid->transform().localScale = TattooRemoveFluidScale;
            } else {
                TattooRemoveFluid->transform().localScale = TattooRemoveFluidScale * (progress * 0.7f + 0.3f);
                TattooRemoveFluid->color = {1, 1, 1, 1};
            }
        }
        PlayCotton();
        return;
    }
    if (IsCream()) {
        // MoveBack waits one fixed step before it looks at bSnapToTarget. By then the flag set
        // below is true, so it only releases the lock and ends, and PutBackAtOnce does the actual
        // return.
        StartRoutine("MoveBack", MoveBack());
        CancelInvoke("TestDistance");
        HandPlay("default");
        bSnapToTarget = true;
        bEnableDrag = false;
        bDrag = false;
        if (TattooRemoveFluid) {
            TattooRemoveFluid->gameObject().SetActive(true);
            TattooRemoveFluid->SetEnabled(true);
            TattooRemoveFluid->color = {1, 1, 1, 1};
            // 0.3 is the size the cloth's formula gives at zero progress, so the patch does not
            // jump when the cloth starts.
            TattooRemoveFluid->transform().localScale = TattooRemoveFluidScale * 0.3f;
            TattooRemoveFluid->sprite = TattooRemoveFluidSprite;
        }
        // From here on OnPointerDown lets the cloth be picked up instead of pointing at the cream.
        if (gameplay) gameplay->Phase = 14;
        if (progressBar) {
            progressBar->SetProgress(0);
            progressBar->gameObject().SetActive(true);
        }
        bFinished = true;
        PutBackAtOnce();
        SetBarShown(true);
        return;
    }
    // The blood cotton wipes on the spot; its animation hides the blood and ends the job.
    bDrag = false;
    bMovingBack = false;
    bFinished = true;
    // The lock holds during the wipe and is released by AnimExamEnd.
    bEnableDrag = false;
    CancelInvoke("TestDistance");
    HandPlay("Circle");
    if (anim) anim->Play("RemoveBlood");
    PlayCotton();
}

// Back on its button, icon showing.
void Cotton_RemoveTattoo::PutBackAtOnce() {
    if (dragItem) dragItem->gameObject().SetActive(false);
    if (icon) icon->gameObject().SetActive(true);
    bMovingBack = false;
    transform().SetParent(StartParent.Get());
    // The position is set after the parent, so the tool ends at StartPosition whatever the change
    // of parent did to it.
    transform().SetPosition(StartPosition);
    bEnableDrag = true;
    if (icon && icon->transform().parent() && icon->transform().parent()->childCount() > 0)
        icon->transform().parent()->GetChild(0)->gameObject().SetActive(true);
}

void Cotton_RemoveTattoo::AnimCottonBottleEnd() {
    bEnableDrag = true;
    bCottonEnabled = true;
    if (icon && icon->transform().childCount() > 0)
        if (auto* soaked = icon->transform().GetChild(0)->gameObject().GetComponent<Image>()) soaked->SetEnabled(true);
    if (progressBar) {
        progressBar->gameObject().SetActive(true);
        progressBar->SetProgress(0);
    }
    // Taken before this tool rubs, because TestDistance sets the fluid's scale from this value.
    if (TattooRemoveFluid) TattooRemoveFluidScale = TattooRemoveFluid->transform().localScale;
}

void Cotton_RemoveTattoo::AnimExamEnd(int /*exam*/) {
    bFinished = true;
    if (dragItem) dragItem->gameObject().SetActive(false);
    if (icon) icon->gameObject().SetActive(true);
    bMovingBack = false;
    transform().SetParent(StartParent.Get());
    transform().SetPosition(StartPosition);
    bEnableDrag = true;
    // The phase tells which job the closing animation ended: 7 is the first pass, a lower or later
    // value under 15 brings the laser, and 15 reports the removal. Above 15 nothing is reported,
    // but the tool still goes home.
    const int phase = Phase();
    if (phase == 7) {
        gameplay->StencilFirstPassDone();
    } else if (phase < 15) {
        SetBarShown(true);
        if (gameplay) SendMessage(gameplay->gameObject(), "ShowLaser");
        StartRoutine("HideFluid", HideFluid());
    } else if (phase == 15) {
        Log::Info("KRAJ: upali dugme");
        SendMessage(gameplay->gameObject(), "TattooRemoved");
        StartRoutine("HideFluid", HideFluid());
    }
    if (icon && icon->transform().parent() && icon->transform().parent()->childCount() > 0)
        icon->transform().parent()->GetChild(0)->gameObject().SetActive(true);
    HandPlay("default");
}

// --- Timed sequences --------------------------------------------------------------------------------

Routine Cotton_RemoveTattoo::MoveBack() {
    bDrag = false;
    bEnableDrag = false;
    co_await WaitFixedStep{};
    // A flight already under way, or a snapped tool, makes this call give up. It has to release
    // the lock first, since it took it above.
    if (bMovingBack || bSnapToTarget) {
        bEnableDrag = true;
        co_return;
    }
    SetBarShown(true);
    co_await WaitSeconds{0.2f};

    bMovingBack = true;
    const Vector3 from = transform().position();
    const float dist = Vector3::Distance(from, StartPosition);
    // Very short ways skip the flight, which also keeps the division by dist away from zero.
    if (dist > 0.1f) {
        co_await WaitEndOfFrame{};
        for (float t = 0; t < 1;) {
            // Dividing by the distance keeps the speed constant: 4 units at 20 per second take 0.2
            // seconds. The clamp stops the last step from overshooting.
            t += Time::fixedDeltaTime * kFlySpeed / dist;
            transform().SetPosition(from + (StartPosition - from) * Mathf::Clamp01(t));
            co_await WaitFixedStep{};
        }
    }
    if (dragItem) dragItem->gameObject().SetActive(false);
    if (icon) icon->gameObject().SetActive(true);
    bMovingBack = false;
    transform().SetParent(StartParent.Get());
    // Centres the tool on its parent, even if the drag began slightly off it.
    transform().localPosition = {0, 0, 0};
    bEnableDrag = true;
}

Routine Cotton_RemoveTattoo::HideFluid() {
    // Fades from full alpha in about two seconds at 0.5 per second. The image is tested again on
    // each round, so the loop ends if it goes away during a wait.
    for (float a = 1; TattooRemoveFluid;) {
        a = std::max(0.f, a - kHideFluidRate * Time::fixedDeltaTime);
        TattooRemoveFluid->color = {1, 1, 1, a};
        if (a <= 0) {
            TattooRemoveFluid->gameObject().SetActive(false);
            break;
        }
        co_await WaitFixedStep{};
    }
}
