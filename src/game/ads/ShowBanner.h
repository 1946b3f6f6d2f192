#pragma once
#include "engine/core/Behaviour.h"

// Asks for a banner each time its object comes on; the banner goes when the object goes
// (its screen closes), so it never covers a screen that did not ask for one.
class ShowBanner : public engine::Behaviour {
public:
    void OnEnable() override;
    void OnDisable() override;
};
