/*
 * Turns pointer input on the stencil paper into progress and into events for the salon's
 * controller, whose phase decides what the input means. While the paper is rubbed, Update follows
 * the finger each frame and fills the bar. After that a press reports the start of the peel, and
 * the drag handlers then move animMagnitude, the point of PeelPaper being shown. In the peeling
 * phase with no drag holding the paper, Update lets it fall back.
 */
#include "game/salon/ApplyStencil.h"

#include "engine/anim/Animator.h"
#include "engine/core/Log.h"
#include "engine/core/SceneObject.h"
#include "engine/core/Time.h"
#include "engine/gfx/Camera.h"
#include "engine/input/Input.h"
#include "engine/ui/EventSystem.h"
#include "engine/ui/PointerEventData.h"
#include "game/audio/SoundManager.h"
#include "game/salon/SalonController.h"
#include "game/widgets/ProgressBar.h"

using namespace engine;

Vector3 ApplyStencil::PointerWorld(Vector2 screen) {
    const Camera* camera = Camera::main();
    if (!camera) return {};
    const Vector3 world = camera->ScreenToWorldPoint({screen.x, screen.y, 0});
    // Depth is dropped here and in Corner, so distances between finger and corner are measured in
    // the plane only.
    return {world.x, world.y, 0};
}

Vector3 ApplyStencil::Corner() const {
    const Vector3 corner = peelCorner->position();
    return {corner.x, corner.y, 0};
}

bool ApplyStencil::PhaseIs(SalonPhase phase) const { return gameplay->phase() == phase; }

bool ApplyStencil::Rubbing() const { return PhaseIs(SalonPhase::Touched) || PhaseIs(SalonPhase::Pressing); }

void ApplyStencil::OnPointerDown(PointerEventData& /*eventData*/) {
    if (Rubbing()) {
        Log::Info("APPLY");
        progressBar->SetProgress(progressBar->Value + 0.01f);
        gameplay->Report(SalonEvent::StencilPressed);
    } else if (PhaseIs(SalonPhase::Applied)) {
        gameplay->Report(SalonEvent::PeelStarted);
    }
}

void ApplyStencil::OnBeginDrag(PointerEventData& eventData) {
    if (!PhaseIs(SalonPhase::Peeling)) return;
    // Measured from where the finger went down, not from where the drag threshold let the
    // drag begin: a press anywhere on the drawn curl starts the peel.
    const Vector3 corner = Corner();
    const Vector3 pointer = PointerWorld(eventData.pressPosition);
    // Peel subtracts the same difference taken later, which leaves the finger's movement since the
    // press.
    diffPos = {corner.x - pointer.x, corner.y - pointer.y, 0};
    if (diffPos.magnitude() < kPeelReach) {
        animMagnitude = 0;
        bPeelStencil = true;
    }
}

void ApplyStencil::OnDrag(PointerEventData& eventData) {
    if (!Rubbing() && bPeelStencil) Peel(eventData.position);
}

// Every frame in which the held finger moved over the paper rubs, wherever its stroke
// began: a stroke started beside the paper that crosses it rubs as one started on it.
void ApplyStencil::RubUnderFinger() {
    const EventSystem* events = EventSystem::current();
    const bool held = events && events->isPointerDown();
    const Vector2 finger = Input::mousePosition();
    // The finger must have been down in the previous frame too, so the first frame of a press only
    // records its place, and a still finger adds nothing.
    const bool moved = held && bFingerDown_ && finger != lastFinger_;
    bFingerDown_ = held;
    lastFinger_ = finger;
    if (!moved) return;
    const SceneObject* under = events->pointerEventData().pointerCurrentRaycast.gameObject.Get();
    if (!under || under->name != gameObject().name) return;
    // A full bar is reported by the next moving frame over the paper, not by the one that filled
    // it.
    if (progressBar->Value >= 1) {
        gameplay->Report(SalonEvent::StencilRubbedOn);
        return;
    }
    // Progress counts time spent moving, not distance: an empty bar takes about 1.4 s of it.
    progressBar->SetProgress(progressBar->Value + 0.7f * Time::deltaTime);
    SoundManager::Play(&SoundManager::Cotton);
}

void ApplyStencil::Peel(Vector2 screen) {
    const Vector3 corner = Corner();
    const Vector3 pointer = PointerWorld(screen);
    // The finger's movement since the drag began.
    const float a = diffPos.x - (corner.x - pointer.x);
    const float b = diffPos.y - (corner.y - pointer.y);
    // Only a movement to the left and up peels. From a press at (2.5, -1) to (1.5, 0), with the
    // corner unmoved, a is -1 and b is 1.
    if (a < 0 && b > 0) {
        const float target = 2 * Vector3{a, b, diffPos.z}.magnitude();
        // Eases towards the target: for that movement the target is 2.83, and a frame of 0.02 s
        // adds about 0.057 to a peel at 0.
        animMagnitude += (target - animMagnitude) * Mathf::Clamp01(Time::deltaTime);
        if (animMagnitude > kPeelDone) {
            bPeelStencil = false;
            // Speed 1 lets the clip run on from this point; elsewhere speed 0 holds it at
            // animMagnitude.
            ShowPeel(1);
            gameplay->Report(SalonEvent::StencilPeeled);
        } else {
            ShowPeel(0);
        }
        return;
    }
    FallBack();
}

void ApplyStencil::OnEndDrag(PointerEventData& /*eventData*/) {
    if (PhaseIs(SalonPhase::Peeling)) bPeelStencil = false;
}

void ApplyStencil::Update() {
    if (!gameplay) return;
    if (Rubbing()) RubUnderFinger();
    else bFingerDown_ = false;
    if (PhaseIs(SalonPhase::Peeling) && !bPeelStencil) FallBack();
}

void ApplyStencil::FallBack() {
    // Takes off a tenth of what is left in a frame of 0.02 s; the clamp keeps a long frame from
    // overshooting 0.
    animMagnitude += (0 - animMagnitude) * Mathf::Clamp01(5 * Time::deltaTime);
    ShowPeel(0);
}

void ApplyStencil::ShowPeel(float speed) {
    if (!animStencilPaper) return;
    animStencilPaper->Play("PeelPaper", 0, animMagnitude);
    animStencilPaper->speed = speed;
}
