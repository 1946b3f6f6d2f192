// The cost of the animation step of one frame, and proof that it allocates nothing.
#include <benchmark/benchmark.h>

#include "support/AllocationCounter.h"
#include "engine/anim/Animator.h"
#include "engine/anim/AnimatorControllerBuilder.h"
#include "engine/anim/AnimatorSystem.h"
#include "engine/core/Engine.h"
#include "engine/core/SceneObject.h"

namespace {

using namespace engine;

class Listener : public Behaviour {
public:
    Listener() { Answer("Beat", &Listener::Beat); }
    void Beat(int n) { beats += n; }
    int beats = 0;
};

// `count` popups, each a root with a child, running a looping half-second clip with four
// tracks and two events.
void BM_AnimateFrame(benchmark::State& state) {
    const int count = static_cast<int>(state.range(0));
    Engine engine;
    auto& system = engine.AddSystem<AnimatorSystem>();
    auto clip = AnimationClip::Create("Pulse", 0.5f);
    clip->Scale("", {{0, {1, 1, 1}}, {0.25f, {1.2f, 1.2f, 1}}, {0.5f, {1, 1, 1}}})
        .Position("Icon", {{0, {0, 0, 0}}, {0.5f, {0, 10, 0}}})
        .RotationZ("Icon", {{0, 0.f}, {0.5f, 360.f}})
        .Active("Icon/Glow", {{0, false}, {0.25f, true}})
        .Event(0.1f, "Beat", 1)
        .Event(0.4f, "Beat", 2);
    auto controller = AnimatorControllerBuilder().Bool("bShow").State("Pulse", clip).Loop().Build();
    for (int i = 0; i < count; ++i) {
        auto& root = SceneObject::Create("Popup");
        auto& icon = SceneObject::Create("Icon", &root.transform());
        SceneObject::Create("Glow", &icon.transform());
        root.AddComponent<Listener>();
        root.AddComponent<Animator>().runtimeAnimatorController = controller;
    }
    for (int i = 0; i < 60; ++i) system.OnAnimate(1.f / 60.f);  // warm: bindings made, lists grown

    StartCountingAllocations();
    for (auto _ : state) system.OnAnimate(1.f / 60.f);
    const long allocations = StopCountingAllocations();
    state.counters["allocs/frame"] =
        benchmark::Counter(static_cast<double>(allocations) / static_cast<double>(state.iterations()));
    state.SetItemsProcessed(state.iterations() * count);
}
BENCHMARK(BM_AnimateFrame)->Arg(100)->Arg(1000);

}  // namespace

BENCHMARK_MAIN();
