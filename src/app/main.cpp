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

namespace {

// What the bot plays: through the notice and the loading bar to the home screen, and on;
// the check-up drags each instrument to where the tutorial hand shows its target.
std::vector<AutoplayBot::Step> AutoplayScript() {
    const std::string bar = "Canvas/Menus/BottomButtonsHolder/";
    const std::string hint = "TutorialAnim";  // sits on the target while an instrument is dragged
    return {
        {"Splash", "Canvas/PrivacyPanel/OkButton", 2.5f},
        {"HomeScene", "Canvas/PlayButton", 2.0f},
        {"Hospital", bar + "ButtonBloodPressure/Instrument", 2.0f, hint, "BloodPressureInstrument/TestPoint", 1.3f,
         false, "cuff-on", 1.2f},
        {"Hospital", "Canvas/Background", 0.3f},
        {"Hospital", "Canvas/Background", 1.3f},
        {"Hospital", "Canvas/Background", 1.3f},
        {"Hospital", "", 2.2f, "", "", 0, false, "record"},
        {"Hospital", bar + "ButtonStethoscope/Instrument", 0.6f, hint, "Stethoscope/TestPoint", 1.6f, false,
         "stethoscope", 1.5f},
        {"Hospital", bar + "ButtonThermometer/Instrument", 4.6f, hint, "Thermometer/TestPoint", 2.2f, false,
         "thermometer", 2.1f},
        {"Hospital", "", 6.0f, "", "", 0, false, "second-stage"},
        // Too early: while it is held the hand shows the cotton pad.
        {"Hospital", bar + "ButtonInjection/Instrument", 0.2f, "", "", 0.8f, false, "injection-refused", 0.4f},
        {"Hospital", bar + "ButtonCotton/Instrument", 2.0f},
        {"Hospital", "", 0.7f, "", "", 0, false, "soaking"},
        {"Hospital", "Canvas/ActiveItemHolder/Instrument", 1.5f, hint, "Cotton/TestPoint", 4.5f, true, "rubbing", 1.5f},
        {"Hospital", bar + "ButtonInjection/Instrument", 1.5f, hint, "Injection/TestPoint", 1.4f, false,
         "injection", 1.3f},
        {"Hospital", "Canvas/Menus/ButtonNext", 3.5f, "", "", 0, false, "next"},
    };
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
