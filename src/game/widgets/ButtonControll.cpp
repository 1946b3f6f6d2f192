/*
 * Turns pointer events into animator state and into the button's interactable flag. Leaving the
 * button while changeInteractable is set disables it, and the next accepted press enables it
 * again.
 */
#include "game/widgets/ButtonControll.h"

#include "engine/anim/Animator.h"
#include "engine/core/SceneObject.h"
#include "engine/ui/Button.h"

using namespace engine;

void ButtonControll::Start() {
    anim = gameObject().GetComponent<Animator>();
    btn = gameObject().GetComponent<Button>();
}

void ButtonControll::OnPointerDown(PointerEventData&) {
    const bool allowed = changeInteractable || (btn && btn->interactable);
    // bPointerUp stays false when the pointer leaves, so another press is ignored until
    // OnPointerUp has run.
    if (!allowed || !bPointerUp) return;
    if (btn) btn->interactable = true;
    bPointerIn = true;
    bPointerUp = false;
    SetAnimatorPointerIn(true);
}

void ButtonControll::OnPointerUp(PointerEventData&) {
    bPointerIn = false;
    bPointerUp = true;
    SetAnimatorPointerIn(false);
}

void ButtonControll::OnPointerExit(PointerEventData&) {
    bPointerIn = false;
    SetAnimatorPointerIn(false);
    if (changeInteractable) {
        if (btn) btn->interactable = false;
        if (anim) anim->SetTrigger("Highlighted");
    }
}

void ButtonControll::SetAnimatorPointerIn(bool in) {
    if (anim) anim->SetBool("bPointerIn", in);
}
