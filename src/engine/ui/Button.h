#pragma once
#include "engine/core/Behaviour.h"
#include "engine/core/Color.h"
#include "engine/core/Ref.h"
#include "engine/ui/CanvasGroup.h"
#include "engine/ui/PointerHandlers.h"
#include "engine/ui/UiEvent.h"

namespace engine {

class Graphic;

// A pressable element: a click (press and release on it without a drag) fires onClick
// while the button is interactable. While held with the pointer on it, its graphic is
// tinted with pressedColor; a non-interactable button shows disabledColor. The tint
// fades over fadeDuration seconds of unscaled time.
class Button : public Behaviour,
               public IPointerDownHandler,
               public IPointerUpHandler,
               public IPointerClickHandler,
               public IPointerEnterHandler,
               public IPointerExitHandler {
public:
    enum class Transition { None, ColorTint };

    bool interactable = true;
    UiEvent onClick;

    Ref<Graphic> targetGraphic;  // unset: the graphic on this object
    Transition transition = Transition::ColorTint;
    Color normalColor = Color::white();
    Color pressedColor{0.784f, 0.784f, 0.784f, 1};
    Color disabledColor{0.784f, 0.784f, 0.784f, 0.5f};
    float fadeDuration = 0.1f;

    // Its own flag and every enabled CanvasGroup above it allow it.
    bool IsInteractable() const;
    // Held down with the pointer over it.
    bool isPressed() const { return bPointerDown_ && bPointerInside_; }

    void Awake() override;
    void OnEnable() override;
    void OnDisable() override;
    void Update() override;
    void OnPointerDown(PointerEventData& eventData) override;
    void OnPointerUp(PointerEventData& eventData) override;
    void OnPointerClick(PointerEventData& eventData) override;
    void OnPointerEnter(PointerEventData& eventData) override;
    void OnPointerExit(PointerEventData& eventData) override;

private:
    Color TargetTint() const;
    // Starts a fade towards the tint of the current state, or jumps there.
    void Transit(bool instant);
    void ApplyTint(Color tint);

    bool bPointerDown_ = false;
    bool bPointerInside_ = false;
    Color fadeFrom_ = Color::white();
    Color fadeTo_ = Color::white();
    Color tint_ = Color::white();
    float fadeElapsed_ = 0;
    mutable CanvasGroup::Chain groupsAbove_;
};

}  // namespace engine
