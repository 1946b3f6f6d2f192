#pragma once
#include "engine/core/Behaviour.h"
#include "engine/core/Math.h"

// Makes its object pulse: the scale swings around the size it started with.
class ContinuousScaleAnimation : public engine::Behaviour {
public:
    engine::Vector3 originalScale;
    float scaleFactor = 0.5f;
    float speed = 2;

    void Start() override;
    void Update() override;
};
