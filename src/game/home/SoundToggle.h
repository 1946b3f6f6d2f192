#pragma once
#include "engine/core/Ref.h"

namespace engine {
class SceneObject;
}

// The one sound button of the home and model-selection screens: effects and music
// switch together, each from its own state, and both are stored at once.
class SoundToggle {
public:
    static void Toggle(const engine::Ref<engine::SceneObject>& soundOffOverlay);
    // Shows the overlay while effects are off.
    static void ShowState(const engine::Ref<engine::SceneObject>& soundOffOverlay);

    static constexpr float kReleaseSeconds = 0.3f;
};
