#pragma once
#include <string>

#include "engine/core/Behaviour.h"
#include "engine/core/Ref.h"

namespace engine {
class Animator;
class CanvasGroup;
}  // namespace engine

// One popup panel. Its open and close animations block input while they play; the
// events at their ends ("MenuOpened", "MenuClosed") give it back.
class Menu : public engine::Behaviour {
public:
    engine::Ref<engine::Animator> _animtor;  // triggers "tOpen" and "tClose"
    engine::Ref<engine::CanvasGroup> BlockAll;

    Menu();
    void Awake() override;
    void Start() override;

    void OpenMenu();
    void CloseMenu();
    void MenuOpened();
    void MenuClosed();
    void ResetObject();
    void DisableObject(const std::string& name);

private:
    void SetBlocking(bool block);
};
