#pragma once
#include "engine/core/Behaviour.h"

// Holds the place of the check-up until it is built: shows the chosen customer and goes
// on to the location screen (to the salon while there is none).
class HospitalStandIn : public engine::Behaviour {
public:
    HospitalStandIn();
    void Start() override;
    void ButtonNextClicked();
};
