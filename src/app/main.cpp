#include <cstdio>
#include <string>
#include <vector>

#include "AutoplayBot.h"
#include "DemoScene.h"
#include "engine/core/Engine.h"
#include "engine/core/SceneRegistry.h"
#include "engine/host/CommandLine.h"
#include "engine/host/Host.h"
#include "engine/input/InputSystem.h"
#include "game/GameAssets.h"
#include "game/GameScenes.h"

namespace {

// The game's folder name: the executable, its data folder and its installed assets.
constexpr const char* kAppFolder = "inkparlour";

// What the bot plays: through the notice and the loading bar to the home screen, and on.
std::vector<AutoplayBot::Tap> AutoplayScript() {
    return {
        {"Splash", "Canvas/PrivacyPanel/OkButton", 2.5f},
        {"HomeScene", "Canvas/PlayButton", 2.0f},
    };
}

}  // namespace

int main(int argc, char** argv) {
    engine::Host::Options options;
    std::string error;
    if (!engine::CommandLine::Parse(std::vector<std::string>(argv + 1, argv + argc), options, error)) {
        std::fprintf(stderr, "%s: %s\n%s", kAppFolder, error.c_str(), engine::CommandLine::Usage(kAppFolder).c_str());
        return 2;
    }
    options.windowTitle = "Ink Parlour";
    options.appFolder = kAppFolder;
    options.requiredAssets = GameAssets();
    for (auto& file : EngineDemoAssets()) options.requiredAssets.push_back(file);
    const bool autoplay = options.bAutoplay;
    engine::Host host(options);
    return host.Run(
        [] {
            RegisterGameScenes();  // the intro first: it is where the game starts
            engine::SceneRegistry::Add("EngineDemo", BuildEngineDemoScene);
        },
        [autoplay](engine::Engine& engine, engine::Backend&) {
            if (autoplay) engine.AddSystem<AutoplayBot>(*engine.GetSystem<engine::InputSystem>(), AutoplayScript());
        });
}
