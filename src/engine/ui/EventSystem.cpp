/*
 * Turns pointer events into handler calls on scene objects, one press at a time. ProcessPointer
 * feeds Press, Move and Release, which share `data_`: Press raycasts, picks the press and drag
 * targets and sends the down; Move updates the hover and may turn the press into a drag; Release
 * sends the up, a click if one is due and the end of a drag, then forgets the targets. Raycasters
 * are gathered once per structure version, and enabled systems sit in a shared list that current()
 * searches from the newest back.
 */
#include "engine/ui/EventSystem.h"

#include <algorithm>

#include "engine/core/Engine.h"
#include "engine/core/SceneObject.h"
#include "engine/core/Time.h"
#include "engine/input/Input.h"
#include "engine/ui/GraphicRaycaster.h"
#include "engine/ui/PointerHandlers.h"

namespace engine {
namespace {

// Presses on one target closer together than this count as a series.
constexpr float kMultiClickSeconds = 0.3f;

// A static inside the function is built on first use, so it does not depend on the order of static
// initialisation.
std::vector<Ref<EventSystem>>& EnabledSystems() {
    static std::vector<Ref<EventSystem>> systems;
    return systems;
}

template <class Handler>
bool Handles(const SceneObject& o) {
    bool handles = false;
    o.ForEachComponent<Handler>([&](const Handler&, const Behaviour& b) { handles = handles || b.isActiveAndEnabled(); });
    return handles;
}

// The raycasters in reverse drawing order, so that the top-most canvas comes first; a
// raycaster answers for its whole subtree.
void FindRaycasters(SceneObject& o, std::vector<Ref<GraphicRaycaster>>& found) {
    // An inactive object cuts off its whole branch, raycasters below it included.
    if (!o.activeSelf()) return;
    if (auto* r = o.GetComponent<GraphicRaycaster>(); r && r->isActiveAndEnabled()) {
        found.emplace_back(r);
        return;
    }
    Transform& t = o.transform();
    for (int i = t.childCount() - 1; i >= 0; --i) FindRaycasters(t.GetChild(i)->gameObject(), found);
}

void FindRaycasters(const Scene& scene, std::vector<Ref<GraphicRaycaster>>& found) {
    for (int i = scene.rootCount() - 1; i >= 0; --i) FindRaycasters(scene.GetRoot(i), found);
}

}  // namespace

EventSystem* EventSystem::current() {
    auto& systems = EnabledSystems();
    for (auto it = systems.rbegin(); it != systems.rend(); ++it)
        if (EventSystem* s = it->Get(); s && s->isActiveAndEnabled()) return s;
    return nullptr;
}

void EventSystem::OnEnable() {
    EnabledSystems().emplace_back(this);
    // Looks up current() when called, so the answer follows whichever system is enabled then, not
    // the one that installed it.
    PointerDispatch::Install([]() -> PointerDispatch* { return current(); });
}

void EventSystem::OnDisable() {
    // Drops refs whose system is gone along with this one.
    std::erase_if(EnabledSystems(), [this](const Ref<EventSystem>& r) { return !r || r.Get() == this; });
    // Forget the press without sending events: this may run while its scene is torn down.
    bPressed_ = false;
    data_ = {};
}

void EventSystem::RaycastAll(Vector2 screenPoint, std::vector<RaycastResult>& results) const {
    results.clear();
    if (!Engine::HasCurrent()) return;
    Engine& engine = Engine::Current();
    if (raycastersVersion_ != engine.structureVersion()) {
        raycastersVersion_ = engine.structureVersion();
        raycasters_.clear();
        FindRaycasters(engine.survivorScene(), raycasters_);  // survivors draw over the scene
        FindRaycasters(engine.activeScene(), raycasters_);
    }
    const Transform::ReadScope raycasting;  // a raycast moves nothing
    for (const Ref<GraphicRaycaster>& r : raycasters_)
        if (const GraphicRaycaster* raycaster = r.Get()) raycaster->Raycast(screenPoint, results);
}

bool EventSystem::IsPointerOverGameObject() {
    // While pressed, the raycast of the last press or move answers.
    if (bPressed_) return data_.pointerCurrentRaycast.isValid();
    const Vector3 p = Input::mousePosition();
    // Asked again in the same frame, with the pointer and the hierarchy where they were:
    // the same answer, without a raycast.
    const OverAnswer asked{{p.x, p.y}, Engine::Current().structureVersion(), Time::frameCount};
    if (asked.position == over_.position && asked.structureVersion == over_.structureVersion &&
        asked.frame == over_.frame)
        return over_.over;
    RaycastAll(asked.position, hits_);
    over_ = asked;
    over_.over = !hits_.empty();
    return over_.over;
}

void EventSystem::ProcessPointer(const InputEvent& event) {
    switch (event.type) {
        case InputEventType::PointerDown:
            Press(event.pointerId, event.position);
            break;
        case InputEventType::PointerMove:
            Move(event.position);
            break;
        case InputEventType::PointerUp:
            // An up at a new point counts as a move first, so a jump past the drag threshold that
            // arrives with the up alone still begins a drag, if there is a drag target, and gives
            // no click.
            if (bPressed_ && event.position != pointerPosition_) Move(event.position);
            Release(event.position, false);
            break;
        default:
            break;
    }
}

// Ends the press where it is: the up and any drag end are sent, but no click.
void EventSystem::CancelPointer() { Release(pointerPosition_, true); }

void EventSystem::RaycastAt(Vector2 position) {
    RaycastAll(position, hits_);
    // The first result is the one that counts; with no hits an empty result still carries the
    // position.
    data_.pointerCurrentRaycast = hits_.empty() ? RaycastResult{} : hits_.front();
    data_.pointerCurrentRaycast.screenPosition = position;
}

// The search starts at the object itself, so the nearest handler wins. Handles counts active and
// enabled behaviours, so a disabled one is passed over for a parent's.
template <class Handler>
SceneObject* EventSystem::FindHandler(SceneObject* from) {
    for (Transform* t = from ? &from->transform() : nullptr; t; t = t->parent())
        if (Handles<Handler>(t->gameObject())) return &t->gameObject();
    return nullptr;
}

SceneObject* EventSystem::FindDragHandler(SceneObject* from) {
    for (Transform* t = from ? &from->transform() : nullptr; t; t = t->parent()) {
        SceneObject& o = t->gameObject();
        // One object takes the whole drag, so any of the three handlers is enough; Send does
        // nothing for those it lacks.
        if (Handles<IBeginDragHandler>(o) || Handles<IDragHandler>(o) || Handles<IEndDragHandler>(o)) return &o;
    }
    return nullptr;
}

template <class Handler, class Event>
void EventSystem::Send(SceneObject* target, void (Handler::*method)(Event&)) {
    if (!target) return;
    // Snapshot the receivers: a handler may add behaviours or send further events.
    const size_t first = receivers_.size();
    target->ForEachComponent<Handler>([&](Handler& h, Behaviour& b) {
        if (b.isActiveAndEnabled()) receivers_.push_back({Ref<Behaviour>(b), &h});
    });
    const size_t end = receivers_.size();
    // Nested sends share `receivers_`, each working on its own tail: with two entries here, a
    // nested one starts at index 2 and cuts back to 2. Indexes are used because the vector may
    // reallocate during a call.
    for (size_t i = first; i < end; ++i) {
        Behaviour* b = receivers_[i].behaviour.Get();
        // An earlier receiver may have destroyed or disabled this one since the snapshot.
        if (!b || !b->isActiveAndEnabled()) continue;
        // Handlers get `data_` by reference and may have changed it, so the position is set again
        // for each.
        data_.position = pointerPosition_;
        (static_cast<Handler*>(receivers_[i].handler)->*method)(data_);
    }
    receivers_.erase(receivers_.begin() + static_cast<std::ptrdiff_t>(first), receivers_.end());
}

// Going from Panel/A to Panel/B, A gets the exit and B the enter, while Panel gets neither. A null
// `entered` sends exits up the whole old chain.
void EventSystem::UpdateHover(SceneObject* entered) {
    SceneObject* left = data_.pointerEnter.Get();
    if (left == entered) return;
    // The deepest object both chains share keeps the pointer; below it, the old chain
    // is left and the new one entered.
    Transform* common = nullptr;
    if (left && entered) {
        for (Transform* t = &entered->transform(); t && !common; t = t->parent())
            if (left->transform().IsChildOf(*t)) common = t;
    }
    for (Transform* t = left ? &left->transform() : nullptr; t && t != common; t = t->parent())
        Send(&t->gameObject(), &IPointerExitHandler::OnPointerExit);
    // Set between the two passes, so exit handlers still find the old object in pointerEnter and
    // enter handlers the new one.
    data_.pointerEnter = entered;
    for (Transform* t = entered ? &entered->transform() : nullptr; t && t != common; t = t->parent())
        Send(&t->gameObject(), &IPointerEnterHandler::OnPointerEnter);
}

void EventSystem::Press(int pointerId, Vector2 position) {
    // A second press ends the one still held as cancelled, so its target gets an up but no click.
    if (bPressed_) Release(pointerPosition_, true);
    bPressed_ = true;
    pointerPosition_ = position;
    data_.pointerId = pointerId;
    data_.button = 0;
    data_.position = data_.pressPosition = position;
    data_.delta = {};
    RaycastAt(position);
    data_.pointerPressRaycast = data_.pointerCurrentRaycast;
    SceneObject* hit = data_.pointerCurrentRaycast.gameObject.Get();
    UpdateHover(hit);

    SceneObject* press = FindHandler<IPointerDownHandler>(hit);
    // An object that handles clicks but not downs must still become the press target, or Release
    // could not click it.
    if (!press) press = FindHandler<IPointerClickHandler>(hit);
    const float now = Time::unscaledTime;
    // The gap is measured from the press before: presses on one target at 0, 0.2 and 0.4 s count
    // 1, 2, 3, and one at 0.8 s starts again at 1.
    const bool series = press && lastPress_ == press && now - data_.clickTime < kMultiClickSeconds;
    data_.clickCount = series ? data_.clickCount + 1 : 1;
    data_.clickTime = now;
    lastPress_ = press;
    data_.pointerPress = press;
    data_.pointerDrag = FindDragHandler(hit);
    data_.dragging = false;
    data_.eligibleForClick = true;
    // Sent last, so the handler sees the targets and click count already filled in.
    Send(press, &IPointerDownHandler::OnPointerDown);
}

void EventSystem::Move(Vector2 position) {
    if (!bPressed_) return;
    data_.delta = position - pointerPosition_;
    pointerPosition_ = position;
    RaycastAt(position);
    UpdateHover(data_.pointerCurrentRaycast.gameObject.Get());

    SceneObject* drag = data_.pointerDrag.Get();
    // Distance is taken from the press point, not the last move, so small steps add up to a drag.
    if (drag && !data_.dragging &&
        Vector2::Distance(position, data_.pressPosition) >= static_cast<float>(pixelDragThreshold)) {
        data_.dragging = true;
        data_.eligibleForClick = false;
        Send(drag, &IBeginDragHandler::OnBeginDrag);
        // A separate press target, such as a button inside a dragged list, is let go as soon as
        // the drag begins. An object that takes both keeps its up for Release.
        if (SceneObject* press = data_.pointerPress.Get(); press && press != drag) {
            Send(press, &IPointerUpHandler::OnPointerUp);
            data_.pointerPress = nullptr;
        }
    }
    // The target is fetched again because OnBeginDrag may have destroyed it. The move that begins
    // a drag also sends its first OnDrag.
    if (data_.dragging) Send(data_.pointerDrag.Get(), &IDragHandler::OnDrag);
}

void EventSystem::Release(Vector2 position, bool cancelled) {
    if (!bPressed_) return;
    // Cleared before any handler runs, so a CancelPointer call from inside one returns at once
    // instead of releasing twice.
    bPressed_ = false;
    data_.delta = position - pointerPosition_;
    pointerPosition_ = position;
    RaycastAt(position);

    SceneObject* press = data_.pointerPress.Get();
    Send(press, &IPointerUpHandler::OnPointerUp);
    // The click handler found from the release point must be the press target. Letting go over a
    // child still counts if no nearer object handles clicks.
    if (!cancelled && data_.eligibleForClick && press &&
        press == FindHandler<IPointerClickHandler>(data_.pointerCurrentRaycast.gameObject.Get()))
        Send(press, &IPointerClickHandler::OnPointerClick);
    if (data_.dragging) Send(data_.pointerDrag.Get(), &IEndDragHandler::OnEndDrag);

    data_.pointerPress = nullptr;
    data_.pointerDrag = nullptr;
    data_.dragging = false;
    data_.eligibleForClick = false;
    // With nothing held the pointer counts as over nothing, so the hovered object and its parents
    // get their exit.
    UpdateHover(nullptr);
}

}  // namespace engine
