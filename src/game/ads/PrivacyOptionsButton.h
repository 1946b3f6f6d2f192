#pragma once
#include "engine/core/Behaviour.h"

// A screen's way to the ad consent choice, which the surviving ad controller opens.
class PrivacyOptionsButton : public engine::Behaviour {
public:
    PrivacyOptionsButton();
    void btnPrivacyOptionsClick();
};
