#pragma once
#include <cstdint>
#include <vector>

#include "engine/core/EngineSystem.h"
#include "engine/core/Ref.h"

namespace engine {

class Animator;
class Engine;

// Step 8 of the frame: advances every enabled Animator on an active object, in hierarchy
// order, by the scaled frame time (the unscaled one for those marked so). The animators are found once each time the engine's
// structure version moves.
class AnimatorSystem : public EngineSystem {
public:
    AnimatorSystem();
    void OnAnimate(float deltaTime) override;

private:
    void Gather(Engine& engine);

    // The live animators in hierarchy order, gathered before any runs: an event may
    // change the tree.
    std::vector<Ref<Animator>> queue_;
    uint64_t gatheredVersion_ = 0;
};

}  // namespace engine
