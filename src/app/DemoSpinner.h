#pragma once
#include "engine/core/Behaviour.h"
#include "engine/core/Time.h"
#include "engine/core/Transform.h"

// Turns its object about the viewing axis, for the engine demo.
class DemoSpinner : public engine::Behaviour {
public:
    float degreesPerSecond = 45.f;

    void Update() override {
        auto& t = transform();
        t.SetLocalEulerAngles({0, 0, t.localEulerAngles().z + degreesPerSecond * engine::Time::deltaTime});
    }
};
