#pragma once
#include <string>
#include <vector>

#include "engine/core/Behaviour.h"
#include "engine/core/Ref.h"

// The holder of the promotions in the more-games popup: each opening of its scene shows
// one of them, chosen at random.
class PromotionScript : public engine::Behaviour {
public:
    std::vector<engine::Ref<engine::SceneObject>> Promotion_Popup;
    int Ready = 0;

    PromotionScript();
    void Start() override;

    // Opens the promoted app's store page, which the pressed button names.
    void Display_Promo(const std::string& url);
};
