/*
 * Sets the scale every frame to the starting one times 1 + scaleFactor × sin(time × speed),
 * between 0.5 and 1.5 times with the defaults.
 */
#include "game/widgets/ContinuousScaleAnimation.h"

#include <cmath>

#include "engine/core/Time.h"
#include "engine/core/Transform.h"

using namespace engine;

void ContinuousScaleAnimation::Start() { originalScale = transform().localScale; }

void ContinuousScaleAnimation::Update() {
    transform().localScale = originalScale * (1 + scaleFactor * std::sin(Time::time * speed));
}
