// The bot's whole play-through in the window backend (SDL's dummy video driver: the
// software renderer, no display), one frame of 1/60 s at a time: how long its slowest
// frame takes, a scene change's included. A phone shows a hitch above 16.7 ms.
#include <benchmark/benchmark.h>

#include <algorithm>
#include <chrono>
#include <cstdlib>
#include <filesystem>
#include <memory>
#include <string>
#include <vector>

#include "app/AutoplayBot.h"
#include "app/AutoplayScript.h"
#include "engine/app/EngineSystems.h"
#include "engine/app/Settings.h"
#include "engine/assets/AssetDatabase.h"
#include "engine/backend/sdl/SdlBackend.h"
#include "engine/core/Engine.h"
#include "engine/core/RunState.h"
#include "engine/core/SceneManager.h"
#include "engine/input/InputSystem.h"
#include "game/GameAssets.h"
#include "game/GameScenes.h"

namespace {

// Each iteration plays from a cold start, with stored data, run state and asset cache cleared. The
// inner clock wraps only the tick, so loading the assets and opening the window count towards the
// benchmark's own time but not towards the slowest frame.
void BM_WindowPlayThroughSlowestFrame(benchmark::State& state) {
    // The last argument replaces a value already in the environment. SDL reads both when it
    // initialises, so they are set before the backend is created.
    setenv("SDL_VIDEODRIVER", "dummy", 1);
    setenv("SDL_AUDIODRIVER", "dummy", 1);
    const std::vector<std::string> files = GameAssets();
    const std::filesystem::path data = std::filesystem::temp_directory_path() / "inkparlour-bench-window";
    double slowest = 0, over = 0, frames = 0;
    std::string slowestScene;
    for (auto _ : state) {
        std::filesystem::remove_all(data);
        engine::RunState::ResetAll();
        engine::AssetDatabase::ClearCache();
        if (!engine::AssetDatabase::RequireAssets(files)) {
            state.SkipWithError("the game's assets are not all there");
            return;
        }
        auto backend = engine::SdlBackend::Create({720, 1280, "bench"});
        if (!backend) {
            state.SkipWithError("no window");
            return;
        }
        engine::Settings::Open(data.string());
        {
            // The inner scope destroys the engine before the settings close and before the backend
            // its systems were installed with goes away.
            auto engine = std::make_unique<engine::Engine>();
            engine::InstallEngineSystems(*engine, *backend);
            engine->AddSystem<AutoplayBot>(*engine->GetSystem<engine::InputSystem>(), AutoplayScript(),
                                           AutoplayDismissals());
            RegisterGameScenes();
            engine::SceneManager::LoadScene("Intro");
            // The cap is 36000 frames, 600 s of game time, so a bot that gets stuck still ends the
            // run.
            for (int frame = 0; frame < 60 * 600 && !engine->quitRequested(); ++frame) {
                const auto begin = std::chrono::steady_clock::now();
                engine->Tick(1.f / 60.f);
                const double ms = std::chrono::duration<double, std::milli>(std::chrono::steady_clock::now() - begin).count();
                // The name is read after the tick, so a slow frame is put down to the scene active
                // when it ends.
                if (ms > slowest) slowest = ms, slowestScene = engine::SceneManager::GetActiveSceneName();
                // A 20 ms frame adds 1, a 16 ms frame nothing.
                over += ms > 1000.0 / 60 ? 1 : 0;
                ++frames;
            }
            engine->BroadcastQuit();
            engine::RunState::ResetAll();
        }
        engine::Settings::Close();
        backend.reset();
        std::filesystem::remove_all(data);
    }
    state.SetLabel("slowest in " + slowestScene);
    // This is the maximum over all iterations, while the two counters below are means per
    // iteration.
    state.counters["slowest_frame_ms"] = slowest;
    state.counters["frames_over_16.7ms"] = over / static_cast<double>(state.iterations());
    state.counters["frames"] = frames / static_cast<double>(state.iterations());
}
BENCHMARK(BM_WindowPlayThroughSlowestFrame)->Unit(benchmark::kSecond)->Iterations(1);

}  // namespace
