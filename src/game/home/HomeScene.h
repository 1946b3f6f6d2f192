#pragma once
#include "engine/core/Behaviour.h"

// The home screen: the way into a new tattoo.
class HomeScene : public engine::Behaviour {
public:
    HomeScene();
    void Start() override;
    void btnPlayClick();
};
