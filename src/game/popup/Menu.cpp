/*
 * Drives one popup's animator and the layer that blocks input around it. OpenMenu and CloseMenu
 * fire a trigger and block; the clips' end events, answered by name, reach MenuOpened or
 * MenuClosed, which unblock. MenuClosed also switches the object off, so that happens only after
 * the closing animation.
 */
#include "game/popup/Menu.h"

#include "engine/anim/Animator.h"
#include "engine/core/World.h"
#include "engine/ui/CanvasGroup.h"
#include "engine/ui/RectTransform.h"

using namespace engine;

Menu::Menu() {
    Answer("MenuOpened", &Menu::MenuOpened);
    Answer("MenuClosed", &Menu::MenuClosed);
    Answer("ResetObject", &Menu::ResetObject);
    Answer("DisableObject", &Menu::DisableObject);
}

void Menu::Awake() {
    _animtor = gameObject().GetComponent<Animator>();
    if (auto* rt = gameObject().transformAs<RectTransform>()) {
        rt->SetOffsetMin({0, 0});
        rt->SetOffsetMax({0, 0});
    }
}

void Menu::Start() {
    if (SceneObject* layer = World::Find("Canvas/BlockAll")) BlockAll = layer->GetComponent<CanvasGroup>();
}

// Looks the layer up again by its bare name while none is held, so a call before Start also works.
// With no layer found, nothing is blocked.
void Menu::SetBlocking(bool block) {
    if (!BlockAll)
        if (SceneObject* layer = World::Find("BlockAll")) BlockAll = layer->GetComponent<CanvasGroup>();
    if (BlockAll) BlockAll->blocksRaycasts = block;
}

void Menu::OpenMenu() {
    if (_animtor) {
        _animtor->SetTrigger("tOpen");
        // Clears an opposite request still waiting, which could otherwise play right after this
        // one.
        _animtor->ResetTrigger("tClose");
    }
    SetBlocking(true);
}

void Menu::CloseMenu() {
    if (_animtor) {
        _animtor->SetTrigger("tClose");
        _animtor->ResetTrigger("tOpen");
    }
    SetBlocking(true);
}

void Menu::MenuOpened() { SetBlocking(false); }

void Menu::MenuClosed() {
    SetBlocking(false);
    gameObject().SetActive(false);
}

void Menu::ResetObject() { gameObject().SetActive(false); }

void Menu::DisableObject(const std::string& name) {
    if (SceneObject* obj = World::Find(name)) obj->SetActive(false);
}
