#include "engine/app/EngineSystems.h"

#include "engine/anim/AnimatorSystem.h"
#include "engine/app/SettingsAutosave.h"
#include "engine/audio/AudioSystem.h"
#include "engine/core/Engine.h"
#include "engine/gfx/RenderSystem.h"
#include "engine/input/InputSystem.h"
#include "engine/platform/Backend.h"
#include "engine/ui/LayoutSystem.h"

namespace engine {

void InstallEngineSystems(Engine& engine, Backend& backend) {
    // The input system also hands the primary pointer to the EventSystem.
    engine.AddSystem<LayoutSystem>();
    engine.AddSystem<InputSystem>(&backend);
    // Headless play is silent; a window without a sound device too (one warning).
    engine.AddSystem<AudioSystem>(backend.OpenAudio());
    engine.AddSystem<AnimatorSystem>();
    engine.AddSystem<RenderSystem>(backend);
    engine.AddSystem<SettingsAutosave>();
}

}  // namespace engine
