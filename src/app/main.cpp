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
#include "game/state/GameData.h"

namespace {

// The game's folder name: the executable, its data folder and its installed assets.
constexpr const char* kAppFolder = "inkparlour";

// What the bot plays: through the notice and the loading bar to the home screen, past
// whichever popup the first visit offers, the ad choices, a look at the other games, then
// two swipes on the carousel and a customer, then every place of that customer.
std::vector<AutoplayBot::Step> AutoplayScript() {
    const char* reward = "Canvas/PopUps/DailyReward/Content/AnimationHolder/Body/ButtonCollect";
    const char* noThanks = "Canvas/PopUps/PopUpRate/AnimationHolder/Body/ContentHolder/ButtonNoThanks";
    std::vector<AutoplayBot::Step> script = {
        {"Splash", "Canvas/PrivacyPanel/OkButton", 2.5f},
        {"HomeScene", reward, 2.0f, {}, 0, "daily-reward"},
        {"HomeScene", noThanks, 0.5f, {}, 0, "rate-prompt"},
        {"HomeScene", "Canvas/ButtonPrivacyOptions", 1.0f},
        {"GoogleUmpScene", "Canvas/ConsentPanel/ButtonPersonalised", 1.5f, {}, 0, "consent"},
        {"HomeScene", "Canvas/ButtonMoreGames", 1.5f},
        {"HomeScene", "Canvas/PopUps/PopUpMoreGames/AnimationHolder/Body/ButtonClose", 1.0f, {}, 0, "more-games"},
        {"HomeScene", "Canvas/PlayButton", 1.0f},
        {"SelectModel", "Canvas/Carousel/ContentHolder/Model0", 2.0f, {-340, 0}, 0.3f, "carousel-mid-swipe"},
        {"SelectModel", "Canvas/Carousel/ContentHolder/Model1", 1.2f, {-340, 0}, 0.3f},
        {"SelectModel", "Canvas/Carousel/ContentHolder/Model2", 1.2f, {}, 0, "customer-chosen"},
        {"Hospital", "Canvas/ButtonNext", 2.0f},
    };
    // Every place of the customer in turn: choose it, go to the salon, and from the
    // finished picture back to the places; the first picture is saved.
    for (int place = 1; place <= 4; ++place) {
        script.push_back({"Select Place", "Canvas/Panel" + std::to_string(place) + "/Frame", 2.0f});
        script.push_back({"Select Place", "Canvas/ButtonNext", 0.8f});
        // The salon: choose a design and watch its stencil come in.
        script.push_back({"TattooSalon", "Canvas/Menus/TattooButtonsHolder/ScrollView/Content/Design" + std::to_string(place - 1), 2.5f});
        script.push_back({"TattooSalon", "", 2.0f, {}, 0, "stencil"});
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
        std::fprintf(stderr, "%s: %s\n%s", kAppFolder, error.c_str(), engine::CommandLine::Usage(kAppFolder).c_str());
        return 2;
    }
    options.windowTitle = "Ink Parlour";
    options.appFolder = kAppFolder;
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
