// The bot's whole play-through from boot, headless on the virtual clock as the tests run
// it: simulated game seconds a wall second.
#include <benchmark/benchmark.h>

#include "app/AutoplayBot.h"
#include "app/AutoplayScript.h"
#include "engine/input/InputSystem.h"
#include "engine/testing/World.h"
#include "game/GameScenes.h"

namespace {

void BM_AutoplayPlayThrough(benchmark::State& state) {
    double gameSeconds = 0;
    for (auto _ : state) {
        engine::testing::World world;
        RegisterGameScenes();
        world.SetDpi(320);
        world.engine().AddSystem<AutoplayBot>(*world.engine().GetSystem<engine::InputSystem>(), AutoplayScript(),
                                            AutoplayDismissals());
        world.LoadScene("Intro");
        world.AdvanceUntil([&] { return world.engine().quitRequested(); }, 600);
        gameSeconds += world.elapsed();
    }
    state.counters["game_seconds_per_second"] = benchmark::Counter(gameSeconds, benchmark::Counter::kIsRate);
}
BENCHMARK(BM_AutoplayPlayThrough)->Unit(benchmark::kMillisecond);

}  // namespace
BENCHMARK_MAIN();
