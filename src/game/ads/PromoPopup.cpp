/*
 * Keeps a promotion's open state solely in the animator's "IsOpen" flag, so without an animator it
 * reads as closed and SetIsOpen does nothing. Awake finds the animator and sets the layout; Start
 * then begins the close button's wait.
 */
#include "game/ads/PromoPopup.h"

#include "engine/anim/Animator.h"
#include "engine/core/SceneObject.h"
#include "engine/core/World.h"
#include "engine/ui/RectTransform.h"

using namespace engine;

PromoPopup::PromoPopup() {
    Answer("ResetObject", &PromoPopup::ResetObject);
    Answer("DisableObject", &PromoPopup::DisableObject);
}

void PromoPopup::Awake() {
    _animtor = gameObject().GetComponent<Animator>();
    if (auto* rt = gameObject().transformAs<RectTransform>()) {
        // Zero offsets put the rectangle's corners on its anchors.
        rt->SetOffsetMin({0, 0});
        rt->SetOffsetMax({0, 0});
    }
}

void PromoPopup::Start() {
    if (Close_Btn) StartRoutine("WShowCloseButton", WShowCloseButton());
}

Routine PromoPopup::WShowCloseButton() {
    co_await WaitSeconds{static_cast<float>(AD_Time)};
    // Checked again because the button may have gone during the wait.
    if (Close_Btn) Close_Btn->SetActive(true);
}

bool PromoPopup::IsOpen() const { return _animtor && _animtor->GetBool("IsOpen"); }

void PromoPopup::SetIsOpen(bool open) {
    if (_animtor) _animtor->SetBool("IsOpen", open);
}

void PromoPopup::ResetObject() { gameObject().SetActive(false); }

void PromoPopup::DisableObject(const std::string& name) {
    // Only active objects are found.
    if (SceneObject* obj = World::Find(name)) obj->SetActive(false);
}
