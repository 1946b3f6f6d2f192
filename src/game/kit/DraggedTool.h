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

namespace kit {

// A tool the player takes from its slot on a tool bar and drags over the customer: the
// check-up's instruments and the salon's cotton tools. It follows the finger with a lag
// inside the play area, and flies back to its slot when let go before its job is done.
// While one tool soaks, works or flies back no other can be taken: the drag lock that
// every tool shares, which each scene with tools opens when it starts.
class DraggedTool : public engine::Behaviour,
                    public engine::IPointerDownHandler,
                    public engine::IPointerUpHandler,
                    public engine::IBeginDragHandler,
                    public engine::IDragHandler,
                    public engine::IEndDragHandler {
public:
    // Where the pointer may take a tool, world units: over the customer.
    static constexpr float kMinX = -2.5f, kMaxX = 2.5f, kMinY = -5.5f, kMaxY = 1.6f;

    // The drag lock: while false no tool starts or follows a drag.
    static inline bool bEnableDrag = true;
    static void OpenDragLock() { bEnableDrag = true; }

    engine::Ref<engine::Image> icon;          // on the slot; hidden while the tool is in use
    engine::Ref<engine::Transform> dragItem;  // the large graphic shown while in use
    engine::Ref<engine::Animator> anim;       // the tool's animations, on dragItem
    engine::Ref<engine::Animator> ButtonsHolderAnim;  // the tool bar, out of the way while a tool is used
    engine::Ref<engine::Animator> tutorialAnim;
    engine::Ref<engine::Transform> StartParent;       // the slot
    engine::Ref<engine::Transform> ActiveItemHolder;  // where a tool in use lies, over the rest
    engine::Ref<engine::Transform> TargetPoint;       // where the tool works
    engine::Ref<engine::Transform> TestPoint;         // the tool's working point, or the target's stand-in
    engine::Vector3 StartPosition;
    bool bDrag = false;
    bool bMovingBack = false;
    bool bFinished = false;
    bool bSnapToTarget = false;
    float x = 0, y = 0;  // last pointer position, screen pixels
    int mouseFollowSpeed = 10;
    float snapScale = 1;
    float SnapDistance = 0.5f;
    bool appFoucs = true;

    void Awake() override;
    void OnApplicationFocus(bool hasFocus) override;

protected:
    // How a tool flies back: its pause before it leaves, its speed (world units per
    // second) and the distance under which it is simply put back.
    struct Flight {
        float pause;
        float speed;
        float minDistance;
    };
    explicit DraggedTool(Flight flight) : flight_(flight) {}

    // Shows the tool in use (its large graphic) or resting on its slot (its icon).
    virtual void ShowInUse(bool inUse) = 0;

    // One frame of following the finger while dragged.
    void FollowPointer();
    void SetBarShown(bool shown);
    // Back on its slot at once, resting, the lock open again.
    void ReturnToSlot();
    // The fly-back after an early release, started under the name "MoveBack".
    void StartMoveBack();
    void StopTestDistance() { CancelInvoke("TestDistance"); }
    // The tool's working point `tool` is where the player sees it go: within the snap
    // radius of `target` (the screen plane only), or on the drawn hint hand while the hand
    // shows that target.
    bool Reaches(engine::Vector3 tool, engine::Vector3 target) const;

private:
    engine::Routine MoveBack();

    static void ResetRunState() { OpenDragLock(); }
    static inline const engine::RunState runState{&ResetRunState};

    Flight flight_;
};

}  // namespace kit
