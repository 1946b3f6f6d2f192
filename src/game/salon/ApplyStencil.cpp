/*
 * Turns touches on the stencil into two actions: rubbing fills the progress bar, then dragging the
 * corner peels the paper off. The gameplay object's Phase decides which one applies: 2 and 3 are
 * rubbing, a touch in 4 moves on to 5, peeling happens in 5, and 6 means the paper is off. During
 * phase 5, Update lets the paper fall back whenever no peel is under way.
 */
#include "game/salon/ApplyStencil.h"

#include "engine/anim/Animator.h"
#include "engine/core/Log.h"
#include "engine/core/SceneObject.h"
#include "engine/core/Time.h"
#include "engine/gfx/Camera.h"
#include "engine/ui/PointerEventData.h"
#include "game/audio/SoundManager.h"
#include "game/salon/TattooSalonGameplay.h"
#include "game/widgets/ProgressBar.h"

using namespace engine;

Vector3 ApplyStencil::PointerWorld(Vector2 screen) {
    const Camera* camera = Camera::main();
    if (!camera) return {};
    const Vector3 world = camera->ScreenToWorldPoint({screen.x, screen.y, 0});
    return {world.x, world.y, 0};
}

Vector3 ApplyStencil::Corner() const {
    const Vector3 corner = gameplay->TutorialPositions[1]->position();
    return {corner.x, corner.y, 0};
}

void ApplyStencil::OnPointerDown(PointerEventData& /*eventData*/) {
    TattooSalonGameplay& g = *gameplay;
    if (g.Phase == 2 || g.Phase == 3) {
        Log::Info("APPLY");
        progressBar->SetProgress(progressBar->Value + 0.01f);
        g.Phase = 3;
    } else if (g.Phase == 4) {
        // ShowPeel does nothing until this is set, so the paper can't move before this touch.
        animStencilPaper = g.animStencilPaper;
        g.Phase = 5;
        if (g.animTutorial) g.animTutorial->gameObject().SetActive(false);
    }
}

void ApplyStencil::OnBeginDrag(PointerEventData& eventData) {
    if (gameplay->Phase != 5) return;
    const Vector3 corner = Corner();
    const Vector3 pointer = PointerWorld(eventData.position);
    diffPos = {corner.x - pointer.x, corner.y - pointer.y, 0};
    // A peel starts only when the drag begins close enough to the corner; other drags are ignored.
    if (diffPos.magnitude() < kPeelReach) {
        animMagnitude = 0;
        bPeelStencil = true;
    }
}

void ApplyStencil::OnDrag(PointerEventData& eventData) {
    const int phase = gameplay->Phase;
    if (phase == 2 || phase == 3) Rub(eventData);
    else if (bPeelStencil) Peel(eventData.position);
}

void ApplyStencil::Rub(const PointerEventData& eventData) {
    const SceneObject* under = eventData.pointerCurrentRaycast.gameObject.Get();
    // Rubbing counts only while the pointer is over an object with this object's name.
    if (!under || under->name != gameObject().name) return;
    // Checked before adding, so StencilApplied is called on a drag event after the one that filled
    // the bar.
    if (progressBar->Value >= 1) {
        gameplay->StencilApplied();
        return;
    }
    progressBar->SetProgress(progressBar->Value + 0.7f * Time::deltaTime);
    if (SoundManager* sm = SoundManager::Instance()) sm->Play_Sound(sm->Cotton);
}

void ApplyStencil::Peel(Vector2 screen) {
    const Vector3 corner = Corner();
    const Vector3 pointer = PointerWorld(screen);
    // The finger's movement since the drag began.
    const float a = diffPos.x - (corner.x - pointer.x);
    const float b = diffPos.y - (corner.y - pointer.y);
    // Only movement up and to the left peels. With the corner at x 2 and a drag from 1.9 to 1.4, a
    // is 0.1 - 0.6 = -0.5.
    if (a < 0 && b > 0) {
        const float target = 2 * Vector3{a, b, diffPos.z}.magnitude();
        // Closes a fraction of the gap per event, 2% at a 0.02 s frame, so the paper trails behind
        // the finger.
        animMagnitude += (target - animMagnitude) * Mathf::Clamp01(Time::deltaTime);
        if (animMagnitude > kPeelDone) {
            bPeelStencil = false;
            // Speed 1 lets the clip play on by itself from the point reached.
            ShowPeel(1);
            gameplay->Phase = 6;
            gameplay->StencilPelledOff();
        } else {
            ShowPeel(0);
        }
        return;
    }
    FallBack();
}

void ApplyStencil::OnEndDrag(PointerEventData& /*eventData*/) {
    if (gameplay->Phase == 5) bPeelStencil = false;
}

void ApplyStencil::Update() {
    if (gameplay && gameplay->Phase == 5 && !bPeelStencil) FallBack();
}

void ApplyStencil::FallBack() {
    // The clamp keeps a long frame from overshooting: at 0.3 s the factor would be 1.5, but
    // becomes 1 and lands exactly on 0.
    animMagnitude += (0 - animMagnitude) * Mathf::Clamp01(5 * Time::deltaTime);
    ShowPeel(0);
}

void ApplyStencil::ShowPeel(float speed) {
    if (!animStencilPaper) return;
    // Speed 0 freezes the clip at animMagnitude, so the drag sets the pose and not time.
    animStencilPaper->Play("PeelPaper", 0, animMagnitude);
    animStencilPaper->speed = speed;
}
