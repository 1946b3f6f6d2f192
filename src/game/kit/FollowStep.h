#pragma once
#include "engine/core/Math.h"
#include "engine/core/Time.h"
#include "engine/core/Transform.h"

namespace kit {

// One frame of a dragged tool catching up with the finger: it covers the share
// deltaTime × speed (at most all) of the way left to `target` (world units).
inline void StepTowards(engine::Transform& tool, engine::Vector3 target, float speed) {
    const engine::Vector3 here = tool.position();
    tool.SetPosition(here + (target - here) * engine::Mathf::Clamp01(engine::Time::deltaTime * speed));
}

}  // namespace kit
