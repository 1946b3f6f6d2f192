#pragma once
#include "engine/core/Behaviour.h"
#include "engine/core/Ref.h"
#include "engine/ui/PointerHandlers.h"

namespace engine {
class Animator;
class Button;
}  // namespace engine

// Drives a button's pressed look through its animator ("bPointerIn", "Highlighted") and
// makes a press dragged off the button not click.
class ButtonControll : public engine::Behaviour,
                       public engine::IPointerDownHandler,
                       public engine::IPointerUpHandler,
                       public engine::IPointerExitHandler {
public:
    bool changeInteractable = true;
    bool bPointerIn = false;
    bool bPointerUp = true;
    engine::Ref<engine::Animator> anim;
    engine::Ref<engine::Button> btn;

    void Start() override;
    void OnPointerDown(engine::PointerEventData& eventData) override;
    void OnPointerUp(engine::PointerEventData& eventData) override;
    void OnPointerExit(engine::PointerEventData& eventData) override;

private:
    void SetAnimatorPointerIn(bool in);
};
