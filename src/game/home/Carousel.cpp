/*
 * Moves a row of customer panels with the finger and settles it on one of them. The pointer
 * handlers move the content holder during a drag and leave a speed behind; FixedUpdate then
 * coasts, holds the row at its ends, eases it to the centre and scales the cards. The flags bDrag,
 * bInertia and bSnapToPosition carry the phase between them, and ActiveItemNo decides where the
 * centre is. Start must run first, since the centre is worked out from the position and spacing it
 * measures. Choosing the centred card disables the carousel and loads the next scene.
 */
#include "game/home/Carousel.h"

#include <algorithm>
#include <cmath>

#include "engine/anim/Animator.h"
#include "engine/core/Time.h"
#include "engine/core/World.h"
#include "engine/gfx/Camera.h"
#include "engine/input/Input.h"
#include "engine/input/Screen.h"
#include "engine/ui/Button.h"
#include "engine/ui/CanvasGroup.h"
#include "engine/ui/EventSystem.h"
#include "engine/ui/Image.h"
#include "game/audio/SoundManager.h"
#include "game/state/BlockClicks.h"
#include "game/progress/SavedProgress.h"
#include "game/state/GameData.h"
#include "game/state/LevelTransition.h"

using namespace engine;

namespace {
// Depth of the screen-edge markers in front of the camera.
constexpr float kLimitDepth = 100;
}  // namespace

Carousel::Carousel() {
    Answer("btnNext", &Carousel::btnNext);
    Answer("btnPrevious", &Carousel::btnPrevious);
    Answer("SelectPanel", &Carousel::SelectPanel);
}

float Carousel::ContentX() const { return ContentHolder ? ContentHolder->position().x : 0.f; }

// Keeps the y and z measured in Start, so startPos has to be set before the first call.
void Carousel::SetContentX(float x) {
    if (ContentHolder) ContentHolder->SetPosition({x, startPos.y, startPos.z});
}

// The index isn't checked, so callers keep it within ItemPanels; an empty reference counts as 0.
float Carousel::PanelX(int i) const {
    const Ref<SceneObject>& panel = ItemPanels[static_cast<size_t>(i)];
    return panel ? panel->transform().position().x : 0.f;
}

Vector3 Carousel::FingerWorldPoint() const {
    const Camera* camera = Camera::main();
    if (!camera) return {};
    const Vector3 mouse = Input::mousePosition();
    // The depth is the camera's distance from the plane z = 0: a camera at z -10 gives 10.
    return camera->ScreenToWorldPoint({mouse.x, mouse.y, -camera->transform().position().z});
}

void Carousel::Start() {
    if (Camera* camera = Camera::main()) {
        if (LimitLeft) LimitLeft->SetPosition(camera->ViewportToWorldPoint({0, 0.5f, kLimitDepth}));
        if (LimitRight) LimitRight->SetPosition(camera->ViewportToWorldPoint({1, 0.5f, kLimitDepth}));
    }
    GameData::selectedModel = 1;
    if (SceneObject* layer = World::Find("BlockAll")) BlockAll = layer->GetComponent<CanvasGroup>();
    if (!eventSystem)
        if (SceneObject* obj = World::Find("EventSystem")) eventSystem = obj->GetComponent<EventSystem>();
    // Measured from the panels as laid out, so a new spacing in the scene needs no change here.
    // With fewer than two panels it stays as it is, 0 by default.
    if (PanelCount() >= 2) itemDistanceX = PanelX(1) - PanelX(0);
    if (ContentHolder) startPos = ContentHolder->position();
    // Turns centimetres into pixels: 0.5 cm at 160 dpi is 0.5 * 160 / 2.54, cut to 31.
    if (eventSystem) eventSystem->pixelDragThreshold = static_cast<int>(dragThresholdCM * Screen::dpi / inchToCm);

    // The 1 set above becomes index 0, so the screen opens on the first panel.
    ActiveItemNo = GameData::selectedModel - 1;
    if (Next) Next->interactable = ActiveItemNo < PanelCount();
    if (Prev) Prev->interactable = ActiveItemNo > 0;
    SelectedChild = -1;
    bInertia = false;
    bSnapToPosition = false;
    SetContentX(CentreX());
}

void Carousel::btnNext() {
    if (!b_Enabled || ActiveItemNo > PanelCount() - 2) return;
    ActiveItemNo += 1;
    Stepped();
}

void Carousel::btnPrevious() {
    if (!b_Enabled || ActiveItemNo <= 0) return;
    ActiveItemNo -= 1;
    Stepped();
}

void Carousel::Stepped() {
    bInertia = false;
    bSnapToPosition = true;
    if (BlockAll) BlockAll->blocksRaycasts = true;
    // A release pending from the step before would lift the block early: with steps 0.3 s apart it
    // would come 0.1 s after the second instead of 0.4 s.
    StopRoutine("WSetBlockAll");
    StartRoutine("WSetBlockAll", WSetBlockAll(kStepBlockSeconds, false));
    SoundManager::Restart(&SoundManager::ButtonClick2);
}

Routine Carousel::WSetBlockAll(float time, bool blockRays) {
    if (!BlockAll)
        if (SceneObject* layer = World::Find("BlockAll")) BlockAll = layer->GetComponent<CanvasGroup>();
    co_await WaitSeconds{time};
    if (BlockAll) BlockAll->blocksRaycasts = blockRays;
}

void Carousel::SelectPanel(int panel) {
    if (!b_Enabled || ActiveItemNo < 0 || ActiveItemNo >= PanelCount()) return;
    // A card beside the centre comes to the centre, as Next and Previous bring it; only
    // the centred card is chosen.
    if (panel > ActiveItemNo) {
        btnNext();
        return;
    }
    if (panel < ActiveItemNo) {
        btnPrevious();
        return;
    }
    SelectedChild = ActiveItemNo;
    GameData::selectedModel = ActiveItemNo;
    GameData::ClearTattoos();
    // A customer chosen here starts afresh, and what was kept of the last one goes.
    SavedProgress::Forget();
    if (SceneObject* panel = ItemPanels[static_cast<size_t>(ActiveItemNo)].Get()) {
        Transform& t = panel->transform();
        // Child 0 of the panel is its card and child 0 of the card its frame, so the scene builder
        // must create them in that order.
        if (t.childCount() > 0 && t.GetChild(0)->childCount() > 0)
            if (auto* frame = t.GetChild(0)->GetChild(0)->gameObject().GetComponent<Image>()) frame->sprite = FrameSelected;
        if (auto* animator = panel->GetComponent<Animator>()) animator->SetBool("bSelected", true);
    }
    SoundManager::Click();
    // A release still pending from the last step must not open the screen again.
    StopRoutine("WSetBlockAll");
    BlockClicks::Block(true);
    // Stops further steps and drags, and FixedUpdate too, so the row stays where it is until the
    // scene changes.
    b_Enabled = false;
    StartRoutine("LoadNext", LoadNext());
}

Routine Carousel::LoadNext() {
    // Leaves time for the chosen card's animation, which lasts 0.5 s.
    co_await WaitSeconds{kLoadDelaySeconds};
    LevelTransition::LoadNext("Hospital");
}

void Carousel::OnBeginDrag(PointerEventData&) {
    if (!b_Enabled) return;
    bSnapToPosition = false;
    bDrag = true;
    bInertia = false;
    // Keeps the gap between finger and holder, so the row doesn't jump on the first move. Finger
    // at 1 and holder at -4.2 give 5.2; a finger moved to 0.5 puts the holder at -4.7.
    diffPos = FingerWorldPoint() - (ContentHolder ? ContentHolder->position() : Vector3{});
    prevX = ContentX();
    lastMoveTime_ = Time::unscaledTime;
    lastMoveFrame_ = -1;
}

void Carousel::OnDrag(PointerEventData&) {
    // A step sets bSnapToPosition, so the rest of that drag is ignored and one drag can't cross
    // two panels.
    if (!b_Enabled || !bDrag || bSnapToPosition) return;
    DragPosition = FingerWorldPoint() - diffPos;
    // A mouse reports several moves a frame; the speed is measured over the whole frame.
    if (lastMoveFrame_ != Time::frameCount) prevX = ContentX();
    lastMoveFrame_ = Time::frameCount;
    lastMoveTime_ = Time::unscaledTime;
    SetContentX(DragPosition.x);
    CheckThresholds(kDragThreshold);
}

void Carousel::OnEndDrag(PointerEventData&) {
    if (!bDrag) return;
    const bool bHeldStill = Time::unscaledTime - lastMoveTime_ > kStillSeconds;
    // Distance of the last frame over its time: 0.1 units in 0.02 s is a speed of 5. A zero frame
    // time gives 0 rather than a division by it.
    speedX = bHeldStill || Time::deltaTime <= 0 ? 0.f : (ContentX() - prevX) / Time::deltaTime;
    bDrag = false;
    bInertia = !bSnapToPosition;
}

void Carousel::CheckThresholds(float threshold) {
    const float x = ContentX();
    // The offset makes going back easier than going on. With the centre at -4.2 and a drag
    // threshold of 1.5, the next panel comes below -6.2, 2 units away, and the previous one above
    // -3.2, 1 unit away.
    const float c = CentreX() - kThresholdOffset;
    if (x < c - threshold && ActiveItemNo < PanelCount() - 1)
        btnNext();
    else if (ActiveItemNo >= 1 && x > c + threshold)
        btnPrevious();
}

void Carousel::FixedUpdate() {
    if (!b_Enabled || PanelCount() == 0) return;
    const float dt = Time::fixedDeltaTime;
    // Taken before the coast is worked out, so the end stops are still checked in the step in
    // which it ends.
    const bool bMoving = bDrag || bInertia;

    if (!bDrag && bInertia) {
        prevX = ContentX();
        // A fling at speed 5 drops to 4.6 after one step and below kMinSpeed after 34. A release
        // at speed 0 goes straight to the snap.
        speedX *= kFriction;
        if (speedX > kMinSpeed || speedX < -kMinSpeed) {
            SetContentX(ContentX() + speedX * dt);
        } else {
            bInertia = false;
            bSnapToPosition = true;
        }
        CheckThresholds(kCoastThreshold);
    }

    if (bMoving) {
        const float x = ContentX();
        const int last = PanelCount() - 1;
        // Acts only on outward movement at an end panel; moving back inward is left free. The snap
        // then returns the row from the stop to the centre.
        if (x > prevX && ActiveItemNo == 0 && PanelX(0) > kEndStop) {
            SetContentX(kEndStop);
            bInertia = false;
            bSnapToPosition = true;
        } else if (x < prevX && ActiveItemNo == last && PanelX(last) < -kEndStop) {
            SetContentX(CentreX() - kEndStop);
            bInertia = false;
            bSnapToPosition = true;
        }
    }

    if (bSnapToPosition) {
        const float c = CentreX();
        const float x = ContentX();
        // With steps of 0.02 s this is 0.16, so a distance of 1 shrinks to 0.84. The upper limit
        // of 1 keeps a long step from overshooting.
        const float t = std::clamp(kSnapRate * dt, 0.f, 1.f);
        const float next = x + (c - x) * t;
        SetContentX(std::fabs(c - next) < kSnapLanding ? c : next);
    }

    if (bDrag || bInertia || bSnapToPosition) ScalePanelsAndButtons();
}

void Carousel::ScalePanelsAndButtons() {
    for (int i = ActiveItemNo - 1; i <= ActiveItemNo + 1; ++i) {
        if (i < 0 || i >= PanelCount() || !ItemPanels[static_cast<size_t>(i)]) continue;
        const float x = PanelX(i);
        // Scale falls from 1 at the middle to 0.85 at 1.5 units and 0.7 at 3, where it meets the
        // fixed value without a jump.
        const float s = (x > -3 && x < 3) ? 0.7f + 0.1f * (3 - std::fabs(x)) : 0.7f;
        ItemPanels[static_cast<size_t>(i)]->transform().localScale = {s, s, s};
    }
    if (Next) Next->interactable = ActiveItemNo <= PanelCount() - 2;
    if (Prev) Prev->interactable = ActiveItemNo > 0;
}
