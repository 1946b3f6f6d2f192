/*
 * Starts the game from the command line: it turns the arguments into host options, adds the assets
 * the game and the demo scene need, and hands the host one callback to register scenes and another
 * to add the bot.
 */
#include <cstdio>
#include <string>
#include <vector>

#include "AutoplayBot.h"
#include "AutoplayScript.h"
#include "DemoScene.h"
#include "engine/app/CommandLine.h"
#include "engine/app/Host.h"
#include "engine/core/Engine.h"
#include "engine/core/SceneRegistry.h"
#include "engine/input/InputSystem.h"
#include "game/GameScenes.h"
#include "game/GameAssets.h"
#include "game/state/GameData.h"

int main(int argc, char** argv) {
    engine::Host::Options options;
    std::string error;
    // Skips argv[0], the program's own name. Bad arguments end the run with exit code 2 before a
    // host exists.
    if (!engine::CommandLine::Parse(std::vector<std::string>(argv + 1, argv + argc), options, error)) {
        std::fprintf(stderr, "inkparlour: %s\n%s", error.c_str(), engine::CommandLine::Usage());
        return 2;
    }
    // This assignment replaces the list, so it must come before the demo's assets are appended.
    options.requiredAssets = GameAssets();
    for (auto& file : EngineDemoAssets()) options.requiredAssets.push_back(file);
    const bool autoplay = options.bAutoplay;
    // A scene opened on its own gets what a fresh run brings there: customer 0 at place 1.
    if ((options.scene == "TattooSalon" || options.scene == "TattooPicture") && GameData::selectedLocation == 0)
        GameData::selectedLocation = 1;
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
