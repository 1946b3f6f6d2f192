#pragma once

namespace engine {

class Backend;
class Engine;

// Installs the engine's subsystems in the order the frame needs them: layout, input,
// the UI's pointer events, audio, animation, drawing, and the settings store's saves when
// the app leaves the foreground. Play and the test harness both call it.
void InstallEngineSystems(Engine& engine, Backend& backend);

}  // namespace engine
