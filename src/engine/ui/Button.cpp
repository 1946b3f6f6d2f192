/*
 * Turns pointer events and the interactable state into a tint on a graphic, and a click into
 * onClick. The pointer handlers set their flags and call Transit, which picks the target tint and
 * starts a fade; Update asks Transit again, then moves `tint_` towards `fadeTo_` until they match.
 */
#include "engine/ui/Button.h"

#include "engine/core/SceneObject.h"
#include "engine/core/Time.h"
#include "engine/ui/CanvasGroup.h"
#include "engine/ui/Graphic.h"

namespace engine {

bool Button::IsInteractable() const { return interactable && groupsAbove_.AllowsInteraction(transform()); }

void Button::Awake() {
    if (!targetGraphic) targetGraphic = gameObject().GetComponent<Graphic>();
}

void Button::OnEnable() { Transit(true); }

void Button::OnDisable() {
    // Cleared so that a press cut short here does not show as held once the button is enabled
    // again.
    bPointerDown_ = bPointerInside_ = false;
    ApplyTint(transition == Transition::ColorTint ? normalColor : Color::white());
}

Color Button::TargetTint() const {
    if (transition != Transition::ColorTint) return Color::white();
    if (!IsInteractable()) return disabledColor;
    return isPressed() ? pressedColor : normalColor;
}

void Button::Transit(bool instant) {
    const Color target = TargetTint();
    if (instant || fadeDuration <= 0) {
        fadeFrom_ = fadeTo_ = target;
        fadeElapsed_ = fadeDuration;
        ApplyTint(target);
        return;
    }
    // Without this return the call from Update would restart a running fade each time.
    if (target == fadeTo_) return;
    // Starts from the tint shown now, so a fade turned back halfway does not jump.
    fadeFrom_ = tint_;
    fadeTo_ = target;
    fadeElapsed_ = 0;
}

void Button::ApplyTint(Color tint) {
    tint_ = tint;
    if (Graphic* g = targetGraphic.Get()) g->transitionTint = tint;
}

void Button::Update() {
    Transit(false);  // interactable may have changed
    if (tint_ == fadeTo_) return;
    fadeElapsed_ += Time::unscaledDeltaTime;
    // Ends on `fadeTo_` itself, which lets the equality test above stop the work.
    ApplyTint(fadeElapsed_ >= fadeDuration ? fadeTo_ : Color::Lerp(fadeFrom_, fadeTo_, fadeElapsed_ / fadeDuration));
}

void Button::OnPointerDown(PointerEventData&) {
    bPointerDown_ = true;
    Transit(false);
}

void Button::OnPointerUp(PointerEventData&) {
    bPointerDown_ = false;
    Transit(false);
}

void Button::OnPointerClick(PointerEventData&) {
    if (isActiveAndEnabled() && IsInteractable()) onClick.Invoke();
}

void Button::OnPointerEnter(PointerEventData&) {
    bPointerInside_ = true;
    Transit(false);
}

void Button::OnPointerExit(PointerEventData&) {
    bPointerInside_ = false;
    Transit(false);
}

}  // namespace engine
