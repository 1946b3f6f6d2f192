// The cost of building and software-drawing one frame at 540 × 960: 60 sprites and 10
// labels through the headless backend (pixman, and SDL's software renderer beside it),
// and proof that a steady frame allocates nothing.
#include <benchmark/benchmark.h>

#include <string>

#include "engine/app/EngineSystems.h"
#include "engine/backend/headless/HeadlessBackend.h"
#include "engine/core/Engine.h"
#include "engine/core/SceneObject.h"
#include "engine/gfx/Camera.h"
#include "engine/gfx/Sprite.h"
#include "engine/gfx/SpriteRenderer.h"
#include "engine/gfx/Texture2D.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Text.h"
#include "support/AllocationCounter.h"

namespace {

using namespace engine;

// Measures Engine::Tick on one fixed scene under three settings. RunFrames installs the systems on
// a headless backend, has BuildScene fill the live engine, ticks ten frames to settle it, counts
// allocations over a fixed run and only then enters the timed loop. One allocation in the counted
// run ends the benchmark with an error, so timing starts only after 100 frames without any. Disc
// supplies the sprites' pictures.
std::shared_ptr<Sprite> Disc(int size, Color color) {
    auto tex = Texture2D::Create(size, size);
    const float r = size * 0.5f;
    for (int y = 0; y < size; ++y)
        for (int x = 0; x < size; ++x) {
            // Distances are taken from pixel centres, which keeps the disc symmetric: at size 64
            // the radius is 32 and the outer columns lie at -31.5 and 31.5. Corners fall outside
            // and stay clear.
            const float dx = x + 0.5f - r, dy = y + 0.5f - r;
            tex->SetPixel(x, y, dx * dx + dy * dy < r * r ? color : Color::clear());
        }
    tex->Apply();
    return Sprite::Create(tex, Rect(0, 0, static_cast<float>(size), static_cast<float>(size)));
}

void BuildScene() {
    auto& cam = SceneObject::Create("Main Camera");
    cam.transform().localPosition = {0, 0, -10};
    cam.AddComponent<Camera>().backgroundColor = Color::FromHex(0x1E2A3A);

    // Three pictures are shared by the 60 objects, 20 each, so neighbours in creation order differ
    // in texture.
    const std::shared_ptr<Sprite> sprites[] = {Disc(128, Color::FromHex(0xE63946)), Disc(64, Color::FromHex(0x2A9D8F)),
                                               Disc(96, Color::FromHex(0xF2C14E))};
    for (int i = 0; i < 60; ++i) {
        auto& o = SceneObject::Create("Sprite" + std::to_string(i));
        // Six columns by ten rows; the integer division gives the row, so i = 59 lands at column
        // 5, row 9, which is (3, 5.3).
        o.transform().localPosition = {-3.f + (i % 6) * 1.2f, -5.5f + (i / 6) * 1.2f, 0};
        o.transform().SetLocalEulerAngles({0, 0, (i % 4) * 15.f});  // some axis-aligned, most turned
        o.AddComponent<SpriteRenderer>().sprite = sprites[i % 3];
    }

    Canvas& canvas = Canvas::Create();
    for (int i = 0; i < 10; ++i) {
        auto& o = SceneObject::CreateWith<RectTransform>("Label" + std::to_string(i), &canvas.transform());
        auto* rt = o.transformAs<RectTransform>();
        rt->SetSizeDelta({600, 80});
        rt->SetAnchoredPosition({0, 500.f - i * 110.f});
        Text& text = o.AddComponent<Text>();
        text.text = "Label " + std::to_string(i) + ": the salon is open";
        text.fontSize = 40;
        text.color = Color::white();
    }
}

// Builds and draws every frame; with `drawOnDemand` frames are only built and kept, as
// the test harness and the autoplay bot run them.
void RunFrames(benchmark::State& state, bool drawOnDemand, bool sdlSoftware) {
    // Declared before the engine so that it is destroyed after it, since the installed systems are
    // given this backend.
    HeadlessBackend backend(HeadlessBackend::Options{540, 960, 240, drawOnDemand, sdlSoftware});
    Engine engine;
    InstallEngineSystems(engine, backend);
    BuildScene();
    for (int i = 0; i < 10; ++i) engine.Tick(1.f / 60.f);  // warm up: uploads, layouts, buffers

    constexpr int kCounted = 100;
    // Counted apart from the timed loop, over a fixed number of frames, so nothing the benchmark
    // library does around its iterations enters the count.
    StartCountingAllocations();
    for (int i = 0; i < kCounted; ++i) engine.Tick(1.f / 60.f);
    const long allocations = StopCountingAllocations();
    if (allocations != 0) {
        state.SkipWithError(("steady frames allocated " + std::to_string(allocations) + " times in " +
                             std::to_string(kCounted) + " frames")
                                .c_str());
        return;
    }

    for (auto _ : state) engine.Tick(1.f / 60.f);
    state.counters["allocs_per_frame"] = static_cast<double>(allocations) / kCounted;
    // Items are the 60 sprites and 10 labels, so this number must follow BuildScene's counts.
    state.SetItemsProcessed(state.iterations() * 70);
}

void BM_DrawFrame(benchmark::State& state) { RunFrames(state, false, false); }
void BM_DrawFrame_SdlSoftware(benchmark::State& state) { RunFrames(state, false, true); }
void BM_BuildFrameDrawnOnDemand(benchmark::State& state) { RunFrames(state, true, false); }
BENCHMARK(BM_DrawFrame)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_DrawFrame_SdlSoftware)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_BuildFrameDrawnOnDemand)->Unit(benchmark::kMillisecond);

}  // namespace
