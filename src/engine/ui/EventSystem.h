#pragma once
#include <cstdint>
#include <vector>

#include "engine/core/Behaviour.h"
#include "engine/core/Ref.h"
#include "engine/input/PointerDispatch.h"
#include "engine/platform/InputEvent.h"
#include "engine/ui/PointerEventData.h"
#include "engine/ui/RaycastResult.h"

namespace engine {

class GraphicRaycaster;

// Turns the primary pointer's events into pointer events on interface elements. It
// lives on a scene object named "EventSystem"; enabling one installs the pointer dispatch,
// so the input system hands the current one every event of the primary pointer, in order, during the input step of the frame.
//
// Press: the press target is the first object from the element under the pointer
// upwards that handles presses (or, failing that, clicks); the drag target the first
// that handles begin-drag, drag or end-drag. Once the pointer is `pixelDragThreshold`
// pixels from where it went down, begin-drag goes to the drag target, the press is no
// longer a click, and a press target that is not the drag target gets its release at
// once (a button in a scrolling strip lets go when the strip starts to move). Every
// move after that sends a drag, even off the drag target. Release: release to the
// press target, click to it if no drag began and the pointer is still over it, then
// end-drag. Enter and exit follow the pressed pointer over the elements and their
// parents; a lifted finger leaves everything, as on a touch screen.
class EventSystem : public Behaviour, public PointerDispatch {
public:
    int pixelDragThreshold = 10;

    // The enabled event system that was enabled last, or nullptr.
    static EventSystem* current();

    // Whether the pointer is over an element that catches raycasts (the blocking layer
    // counts).
    bool IsPointerOverGameObject();
    // Every canvas's graphics under the point, top-most first.
    void RaycastAll(Vector2 screenPoint, std::vector<RaycastResult>& results) const;

    // The primary pointer's event of this moment (down, move, up).
    void ProcessPointer(const InputEvent& event) override;
    // The pointer is gone without a release (the app lost the focus): release and
    // end-drag, no click.
    void CancelPointer() override;
    bool isPointerDown() const { return bPressed_; }
    const PointerEventData& pointerEventData() const { return data_; }

    void OnEnable() override;
    void OnDisable() override;

private:
    void Press(int pointerId, Vector2 position);
    void Move(Vector2 position);
    void Release(Vector2 position, bool cancelled);
    void RaycastAt(Vector2 position);
    void UpdateHover(SceneObject* entered);

    template <class Handler>
    static SceneObject* FindHandler(SceneObject* from);
    static SceneObject* FindDragHandler(SceneObject* from);
    // Calls `method` on every enabled behaviour of `target` that implements Handler.
    template <class Handler, class Event>
    void Send(SceneObject* target, void (Handler::*method)(Event&));

    PointerEventData data_;
    Vector2 pointerPosition_;  // where the pointer really is; handlers may change data_.position
    Ref<SceneObject> lastPress_;
    bool bPressed_ = false;
    std::vector<RaycastResult> hits_;
    // IsPointerOverGameObject's last answer and what it was for.
    struct OverAnswer {
        Vector2 position;
        uint64_t structureVersion = 0;
        int64_t frame = -1;
        bool over = false;
    } over_;
    // A receiver of Send: the behaviour, and itself as the handler it was found as
    // (valid while the behaviour is).
    struct Receiver {
        Ref<Behaviour> behaviour;
        void* handler;
    };
    std::vector<Receiver> receivers_;  // reused by Send, re-entrant
    // Every live raycaster in the order RaycastAll asks them, found again when the
    // engine's structure version moves.
    mutable std::vector<Ref<GraphicRaycaster>> raycasters_;
    mutable uint64_t raycastersVersion_ = 0;
};

}  // namespace engine
