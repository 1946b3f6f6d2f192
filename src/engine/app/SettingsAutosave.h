#pragma once
#include "engine/core/EngineSystem.h"

namespace engine {

// Saves the settings store when the app loses the focus or goes to the background, after
// the behaviours have written what they keep at such a moment: a phone may end an app in
// the background without the quit that would save it.
class SettingsAutosave : public EngineSystem {
public:
    void OnApplicationFocus(bool hasFocus) override;
    void OnApplicationPause(bool paused) override;
};

}  // namespace engine
