#include <cstdio>
#include <string>
#include <vector>

#include "AutoplayBot.h"
#include "DemoScene.h"
#include "engine/app/CommandLine.h"
#include "engine/app/Host.h"
#include "engine/core/Engine.h"
#include "engine/core/SceneRegistry.h"
#include "engine/input/InputSystem.h"
#include "game/GameScenes.h"
#include "game/GameAssets.h"
#include "game/state/GameData.h"

namespace {

// What the bot plays: through the notice and the loading bar to the home screen, and on.
std::vector<AutoplayBot::Tap> AutoplayScript() {
    std::vector<AutoplayBot::Tap> script = {
        {"Splash", "Canvas/PrivacyPanel/OkButton", 2.5f},
        {"HomeScene", "Canvas/PlayButton", 2.0f},
    };
    // Every place of the customer in turn: choose it, go to the salon, and from the
    // finished picture back to the places; the first picture is saved.
    for (int place = 1; place <= 4; ++place) {
        script.push_back({"Select Place", "Canvas/Panel" + std::to_string(place) + "/Frame", 2.0f});
        script.push_back({"Select Place", "Canvas/ButtonNext", 0.8f});
        if (place == 1) script.push_back({"TattooPicture", "Canvas/ButtonSave", 2.5f});
        script.push_back({"TattooPicture", "Canvas/ButtonNext", place == 1 ? 1.0f : 2.5f});
    }
    script.push_back({"Select Place", "Canvas/ButtonFlip", 2.0f});
    return script;
}

}  // namespace

int main(int argc, char** argv) {
    engine::Host::Options options;
    std::string error;
    if (!engine::CommandLine::Parse(std::vector<std::string>(argv + 1, argv + argc), options, error)) {
        std::fprintf(stderr, "inkparlour: %s\n%s", error.c_str(), engine::CommandLine::Usage());
        return 2;
    }
    options.requiredAssets = GameAssets();
    for (auto& file : EngineDemoAssets()) options.requiredAssets.push_back(file);
    const bool autoplay = options.bAutoplay;
    // The picture opened on its own shows what a fresh run would: customer 0's first place,
    // with no tattoo on it yet.
    if (options.scene == "TattooPicture" && GameData::selectedLocation == 0) GameData::selectedLocation = 1;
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
