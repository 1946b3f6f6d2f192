#pragma once
#include "engine/core/Behaviour.h"
#include "engine/ui/PointerHandlers.h"
#include "engine/ui/UiEvent.h"

namespace engine {

// Binds an element's press, release, click, enter and exit to by-name messages (an
// arrow that scrolls while held). It handles no drag, so drags still reach a scroll
// view behind it.
class EventTrigger : public Behaviour,
                     public IPointerDownHandler,
                     public IPointerUpHandler,
                     public IPointerClickHandler,
                     public IPointerEnterHandler,
                     public IPointerExitHandler {
public:
    UiEvent onPointerDown;
    UiEvent onPointerUp;
    UiEvent onPointerClick;
    UiEvent onPointerEnter;
    UiEvent onPointerExit;

    void OnPointerDown(PointerEventData&) override { onPointerDown.Invoke(); }
    void OnPointerUp(PointerEventData&) override { onPointerUp.Invoke(); }
    void OnPointerClick(PointerEventData&) override { onPointerClick.Invoke(); }
    void OnPointerEnter(PointerEventData&) override { onPointerEnter.Invoke(); }
    void OnPointerExit(PointerEventData&) override { onPointerExit.Invoke(); }
};

}  // namespace engine
