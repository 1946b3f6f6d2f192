// The cost of one frame of the engine loop with many behaviours.
#include <benchmark/benchmark.h>

#include "engine/core/Engine.h"
#include "engine/core/SceneObject.h"

namespace {

using namespace engine;

// Times Engine::Tick over 1000 spinners, each adding one to its z angle every frame, after one
// untimed tick has taken the first-frame work.
class Spinner : public Behaviour {
public:
    void Update() override { transform().SetLocalEulerAngles({0, 0, transform().localEulerAngles().z + 1}); }
};

void BM_FrameLoop_1000Behaviours(benchmark::State& state) {
    Engine engine;
    auto& root = SceneObject::Create("Root");
    for (int i = 0; i < 1000; ++i) {
        // Every tenth spinner gets no parent, which makes 100 roots beside the 900 children of
        // Root.
        auto& o = SceneObject::Create("Spinner", i % 10 ? &root.transform() : nullptr);
        o.AddComponent<Spinner>();
    }
    engine.Tick(1.f / 60.f);
    for (auto _ : state) engine.Tick(1.f / 60.f);
    state.SetItemsProcessed(state.iterations() * 1000);
}
BENCHMARK(BM_FrameLoop_1000Behaviours);

}  // namespace

BENCHMARK_MAIN();
