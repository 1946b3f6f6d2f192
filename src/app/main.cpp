#include <cstdio>
#include <string>
#include <vector>

#include "AutoplayBot.h"
#include "SalonAutoplay.h"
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

// What the bot plays: through the notice and the loading bar to the home screen, past
// whichever popup the first visit offers, a look at the other games, then two swipes on
// the carousel and a customer, then one whole tattoo in the salon.
std::vector<AutoplayBot::Step> AutoplayScript() {
    const char* reward = "Canvas/PopUps/DailyReward/Content/AnimationHolder/Body/ButtonCollect";
    const char* noThanks = "Canvas/PopUps/PopUpRate/AnimationHolder/Body/ContentHolder/ButtonNoThanks";
    std::vector<AutoplayBot::Step> script{
        {"Splash", "Canvas/PrivacyPanel/OkButton", 2.5f},
        {"HomeScene", reward, 2.0f, {}, 0, "daily-reward"},
        {"HomeScene", noThanks, 0.5f, {}, 0, "rate-prompt"},
        {"HomeScene", "Canvas/ButtonMoreGames", 1.5f},
        {"HomeScene", "Canvas/PopUps/PopUpMoreGames/AnimationHolder/Body/ButtonClose", 1.0f, {}, 0, "more-games"},
        {"HomeScene", "Canvas/PlayButton", 1.0f},
        {"SelectModel", "Canvas/Carousel/ContentHolder/Model0", 2.0f, {-340, 0}, 0.3f, "carousel-mid-swipe"},
        {"SelectModel", "Canvas/Carousel/ContentHolder/Model1", 1.2f, {-340, 0}, 0.3f},
        {"SelectModel", "Canvas/Carousel/ContentHolder/Model2", 1.2f, {}, 0, "customer-chosen"},
        {"Hospital", "Canvas/ButtonNext", 2.0f},
    };
    const std::vector<AutoplayBot::Step> salon = SalonAutoplaySteps();
    script.insert(script.end(), salon.begin(), salon.end());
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
    // The salon opened on its own gets what a fresh run brings there: customer 0 at place 1.
    if (options.scene == "TattooSalon" && GameData::selectedLocation == 0) GameData::selectedLocation = 1;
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
