#pragma once
#include "engine/core/Behaviour.h"

// Asks for an interstitial each time its object comes on, when the pacing says one is
// due; placing one in a scene or popup is how an interstitial is scheduled there. The
// controller decides what shows.
class ShowInter : public engine::Behaviour {
public:
    void OnEnable() override;
};
