/*
 * Moves a dragged tool after the pointer and brings it back to its slot. FollowPointer runs while
 * bDrag is set and the shared lock is open; StartMoveBack closes that lock, and ReturnToSlot opens
 * it once the tool is home. Reaches decides whether the tool is at its target.
 */
#include "game/kit/DraggedTool.h"

#include "engine/anim/Animator.h"
#include "engine/core/SceneObject.h"
#include "engine/core/Time.h"
#include "engine/core/Transform.h"
#include "engine/gfx/Camera.h"
#include "engine/input/Input.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/RectTransformUtility.h"
#include "game/kit/FollowStep.h"

using namespace engine;

namespace kit {

void DraggedTool::Awake() {
    if (dragItem) dragItem->gameObject().SetActive(false);
    StartParent = transform().parent();
}

void DraggedTool::FollowPointer() {
    if (!bDrag || !bEnableDrag) return;
    const Camera* camera = Camera::main();
    if (!camera) return;
    const Vector3 pointer = Input::mousePosition();
    x = pointer.x;
    y = pointer.y;
    Vector3 target = camera->ScreenToWorldPoint({x, y, 10});
    // The target is clamped, not the tool: a pointer at world x 4 gives 2.5, and the tool glides
    // up to that edge.
    target.x = Mathf::Clamp(target.x, kMinX, kMaxX);
    target.y = Mathf::Clamp(target.y, kMinY, kMaxY);
    StepTowards(transform(), target, static_cast<float>(mouseFollowSpeed));
}

void DraggedTool::SetBarShown(bool shown) {
    if (ButtonsHolderAnim) ButtonsHolderAnim->SetBool("bShow", shown);
}

void DraggedTool::ReturnToSlot() {
    ShowInUse(false);
    bMovingBack = false;
    if (StartParent) transform().SetParent(StartParent.Get());
    // At its own place in the slot: the bar may still be out of sight, so a world
    // position taken when it was shown would put the tool beside the slot.
    transform().localPosition = {0, 0, 0};
    bEnableDrag = true;
}

void DraggedTool::StartMoveBack() { StartRoutine("MoveBack", MoveBack()); }

Routine DraggedTool::MoveBack() {
    bDrag = false;
    bEnableDrag = false;
    co_await WaitFixedStep{};
    // A snap flagged during the wait calls the flight off. The lock closed above is shared by
    // every tool, so this way out has to open it too.
    if (bMovingBack || bSnapToTarget) {
        bEnableDrag = true;
        co_return;
    }
    SetBarShown(true);
    bMovingBack = true;
    co_await WaitSeconds{flight_.pause};

    const Vector3 from = transform().position();
    const float dist = Vector3::Distance(from, StartPosition);
    if (dist > flight_.minDistance) {
        co_await WaitEndOfFrame{};
        for (float t = 0; t < 1;) {
            // Dividing by the distance keeps the speed even: at speed 10, a distance of 5 and a
            // step of 0.02 s, t grows by 0.04, about 25 steps.
            t += Time::fixedDeltaTime * flight_.speed / dist;
            transform().SetPosition(from + (StartPosition - from) * Mathf::Clamp01(t));
            co_await WaitFixedStep{};
        }
    }
    ReturnToSlot();
}

void DraggedTool::OnApplicationFocus(bool hasFocus) {
    // appFoucs still holds the previous state here, so a drag is ended when focus comes back after
    // a loss; updating it earlier would hide that change.
    if (hasFocus && !appFoucs && bDrag) {
        bDrag = false;
        StopTestDistance();
        StartMoveBack();
    }
    appFoucs = hasFocus;
}

bool DraggedTool::Reaches(Vector3 tool, Vector3 target) const {
    if (Vector2::Distance({tool.x, tool.y}, {target.x, target.y}) < SnapDistance) return true;
    if (!tutorialAnim || !tutorialAnim->gameObject().activeInHierarchy()) return false;
    const Transform& hand = tutorialAnim->transform();
    // The hand shows this target when it stands on it.
    constexpr float kSameSpot = 0.01f;
    // A hand standing elsewhere is hinting at another target, so its drawing must not count for
    // this one.
    if (Vector2::Distance(Vector2(hand.position()), {target.x, target.y}) > kSameSpot) return false;
    const Vector2 at = RectTransformUtility::WorldToScreenPoint(nullptr, tool);
    for (int i = 0; i < hand.childCount(); ++i) {
        const SceneObject& art = hand.GetChild(i)->gameObject();
        const auto* rect = art.transformAs<RectTransform>();
        if (art.activeInHierarchy() && rect && RectTransformUtility::RectangleContainsScreenPoint(*rect, at, nullptr))
            return true;
    }
    return false;
}

}  // namespace kit
