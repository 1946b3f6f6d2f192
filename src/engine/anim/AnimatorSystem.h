#pragma once
#include <vector>

#include "engine/core/EngineSystem.h"
#include "engine/core/Ref.h"

namespace engine {

class Animator;

// Step 8 of the frame: advances every enabled Animator on an active object, in hierarchy
// order, by the scaled frame time.
class AnimatorSystem : public EngineSystem {
public:
    AnimatorSystem();
    void OnAnimate(float deltaTime) override;

private:
    // The animators of this frame, gathered before any runs: an event may change the tree.
    std::vector<Ref<Animator>> queue_;
};

}  // namespace engine
