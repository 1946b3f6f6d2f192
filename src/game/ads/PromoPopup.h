#pragma once
#include <string>

#include "engine/core/Behaviour.h"
#include "engine/core/Ref.h"

namespace engine {
class Animator;
}

// One promotion of the studio's other apps inside the more-games popup. It fills its
// parent, and its close button appears only after `AD_Time` seconds, so the promotion
// is seen for at least that long.
class PromoPopup : public engine::Behaviour {
public:
    engine::Ref<engine::Animator> _animtor;
    engine::Ref<engine::SceneObject> Close_Btn;
    int AD_Time = 3;

    PromoPopup();
    void Awake() override;
    void Start() override;

    bool IsOpen() const;
    void SetIsOpen(bool open);

    void ResetObject();
    void DisableObject(const std::string& name);

private:
    engine::Routine WShowCloseButton();
};
