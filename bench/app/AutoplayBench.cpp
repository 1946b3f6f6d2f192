// The bot's whole play-through from boot, headless on the virtual clock, as
// `inkparlour --headless --autoplay` plays it and its last log line measures: simulated
// game seconds a wall second. Each run starts as a process does, with only the start-up
// check's files in memory and no picture decoded yet.
#include <benchmark/benchmark.h>

#include <chrono>

#include "app/AutoplayBot.h"
#include "app/AutoplayScript.h"
#include "engine/assets/AssetDatabase.h"
#include "engine/input/InputSystem.h"
#include "engine/testing/World.h"
#include "game/GameAssets.h"
#include "game/GameScenes.h"

namespace {

void BM_AutoplayPlayThrough(benchmark::State& state) {
    double gameSeconds = 0, wallSeconds = 0;
    const std::vector<std::string> files = GameAssets();
    for (auto _ : state) {
        state.PauseTiming();
        engine::AssetDatabase::ClearCache();
        if (!engine::AssetDatabase::RequireAssets(files)) {
            state.SkipWithError("the game's assets are not all there");
            return;
        }
        state.ResumeTiming();
        const auto start = std::chrono::steady_clock::now();
        engine::testing::World world;
        RegisterGameScenes();
        world.SetDpi(320);
        world.engine().AddSystem<AutoplayBot>(*world.engine().GetSystem<engine::InputSystem>(), AutoplayScript(),
                                            AutoplayDismissals());
        world.LoadScene("Intro");
        world.AdvanceUntil([&] { return world.engine().quitRequested(); }, 600);
        gameSeconds += world.elapsed();
        wallSeconds += std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count();
    }
    state.counters["game_seconds_per_second"] = gameSeconds / wallSeconds;
}
BENCHMARK(BM_AutoplayPlayThrough)->Unit(benchmark::kMillisecond);

}  // namespace
BENCHMARK_MAIN();
