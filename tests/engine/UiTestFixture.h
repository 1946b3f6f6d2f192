#pragma once
// A tiny interface scene for the UI and input tests: a main camera, a canvas with its
// raycaster and an event system, on a 720 × 1280 screen, driven through the input
// system's fed events. One canvas unit is one screen pixel, and the canvas centre is
// the screen point (360, 640).
#include <string>
#include <vector>

#include "engine/core/Engine.h"
#include "engine/core/SceneObject.h"
#include "engine/gfx/Camera.h"
#include "engine/input/InputSystem.h"
#include "engine/input/Screen.h"
#include "engine/testing/World.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/EventSystem.h"
#include "engine/ui/Image.h"
#include "engine/ui/PointerEventData.h"
#include "engine/ui/PointerHandlers.h"
#include "engine/ui/RectTransform.h"

namespace uitest {

using namespace engine;

inline constexpr Vector2 kCentre{360, 640};

class UiWorld {
public:
    UiWorld() {
        Screen::width = 720;
        Screen::height = 1280;
        Screen::dpi = 320;
        InputSystem* existing = world.engine().GetSystem<InputSystem>();
        input = existing ? existing : &world.engine().AddSystem<InputSystem>();
        SceneObject& cam = SceneObject::Create("Main Camera");
        cam.transform().localPosition = {0, 0, -10};
        camera = &cam.AddComponent<Camera>();
        canvas = &Canvas::Create();
        events = &SceneObject::Create("EventSystem").AddComponent<EventSystem>();
    }

    Transform& root() const { return canvas->transform(); }

    // An image of `size` canvas units whose centre is `centre` canvas units from the
    // canvas centre.
    SceneObject& Box(std::string name, Vector2 centre, Vector2 size, Transform* parent = nullptr) {
        SceneObject& o = SceneObject::CreateWith<RectTransform>(std::move(name), parent ? parent : &root());
        auto* rt = o.transformAs<RectTransform>();
        rt->SetSizeDelta(size);
        rt->SetAnchoredPosition(centre);
        o.AddComponent<Image>();
        return o;
    }

    void Feed(InputEventType type, Vector2 at = {}, int pointer = 0) {
        InputEvent e;
        e.type = type;
        e.position = at;
        e.pointerId = pointer;
        input->Feed(e);
    }
    void Frame() { world.Frames(1); }
    // Each step in its own frame.
    void Press(Vector2 at, int pointer = 0) {
        Feed(InputEventType::PointerDown, at, pointer);
        Frame();
    }
    void MoveTo(Vector2 at, int pointer = 0) {
        Feed(InputEventType::PointerMove, at, pointer);
        Frame();
    }
    void Release(Vector2 at, int pointer = 0) {
        Feed(InputEventType::PointerUp, at, pointer);
        Frame();
    }

    engine::testing::World world;
    InputSystem* input = nullptr;
    Camera* camera = nullptr;
    Canvas* canvas = nullptr;
    EventSystem* events = nullptr;
};

// Writes every pointer event it gets as "<object>:<event>@<object under the pointer>".
class PointerJournal : public Behaviour,
                       public IPointerDownHandler,
                       public IPointerUpHandler,
                       public IPointerClickHandler,
                       public IPointerEnterHandler,
                       public IPointerExitHandler,
                       public IBeginDragHandler,
                       public IDragHandler,
                       public IEndDragHandler {
public:
    explicit PointerJournal(std::vector<std::string>& journal) : journal_(&journal) {}
    void OnPointerDown(PointerEventData& e) override { Note("Down", e); }
    void OnPointerUp(PointerEventData& e) override { Note("Up", e); }
    void OnPointerClick(PointerEventData& e) override { Note("Click", e); }
    void OnPointerEnter(PointerEventData& e) override { Note("Enter", e); }
    void OnPointerExit(PointerEventData& e) override { Note("Exit", e); }
    void OnBeginDrag(PointerEventData& e) override { Note("BeginDrag", e); }
    void OnDrag(PointerEventData& e) override { Note("Drag", e); }
    void OnEndDrag(PointerEventData& e) override { Note("EndDrag", e); }

private:
    void Note(const char* what, const PointerEventData& e) {
        SceneObject* hit = e.pointerCurrentRaycast.gameObject.Get();
        journal_->push_back(gameObject().name + ":" + what + "@" + (hit ? hit->name : "-"));
    }
    std::vector<std::string>* journal_;
};

}  // namespace uitest
