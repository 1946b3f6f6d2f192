#include <cstdio>
#include <string>
#include <vector>

#include "AutoplayBot.h"
#include "AutoplayScript.h"
#include "DemoScene.h"
#include "Monkey.h"
#include "engine/core/Engine.h"
#include "engine/core/SceneRegistry.h"
#include "engine/host/CommandLine.h"
#include "engine/host/Host.h"
#include "engine/input/InputSystem.h"
#include "game/GameAssets.h"
#include "game/GameScenes.h"
#include "game/location/PictureSaver.h"
#include "game/rewards/LocalClock.h"
#include "game/state/GameData.h"

namespace {
// The game's folder name: the executable, its data folder and its installed assets.
constexpr const char* kAppFolder = "inkparlour";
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
    // A recorded run keeps the wall clock it started at, so that its replay sees the same
    // day (the daily reward) whenever it is played.
    options.takeAppState = [] {
        const LocalDateTime now = LocalClock::Now();
        LocalClock::SetNowForTests(now);
        return now.ToString();
    };
    options.restoreAppState = [](const std::string& state) {
        LocalClock::SetNowForTests(LocalDateTime::Parse(state));
    };
    const bool autoplay = options.bAutoplay && options.replayPath.empty();
    const int monkeyFrames = options.monkeyFrames;
    if (monkeyFrames > 0 && !options.seed) options.seed = 1;
    const uint32_t monkeySeed = options.seed.value_or(1);
    // A scene opened on its own gets what a fresh run brings there: customer 0 at place 1.
    if ((options.scene == "TattooSalon" || options.scene == "TattooPicture") && GameData::selectedLocation == 0)
        GameData::selectedLocation = 1;
    // In the player's own data folder, saved pictures go where the player looks for
    // pictures; a folder given on the command line (tests, a second profile) keeps them.
    PictureSaver::bToUserPictures = options.dataDir.empty() && options.replayPath.empty();
    options.playerFolders = [] { return std::vector<std::string>{PictureSaver::PicturesFolder()}; };
    engine::Host host(options);
    const int code = host.Run(
        [] {
            RegisterGameScenes();  // the intro first: it is where the game starts
            engine::SceneRegistry::Add("EngineDemo", BuildEngineDemoScene);
        },
        [=](engine::Engine& engine, engine::Backend&) {
            engine::InputSystem& input = *engine.GetSystem<engine::InputSystem>();
            if (monkeyFrames > 0)
                engine.AddSystem<Monkey>(input, AutoplayScript(), monkeySeed, monkeyFrames);
            else if (autoplay)
                engine.AddSystem<AutoplayBot>(input, AutoplayScript(), AutoplayDismissals());
        });
    return code == 0 && !Monkey::fault().empty() ? 3 : code;
}
