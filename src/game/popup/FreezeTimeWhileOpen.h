#pragma once
#include "engine/core/Behaviour.h"

// On a popup that must hold the game still: game time stands at 0 from the moment the
// popup is shown until it has closed (its object switched off), however it was closed,
// by its button or the back key.
class FreezeTimeWhileOpen : public engine::Behaviour {
public:
    void OnEnable() override;
    void OnDisable() override;
};
