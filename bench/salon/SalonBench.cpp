// The pixel work of choosing a design and one colouring frame, against the cheapest
// whole-surface pass there is.
#include <benchmark/benchmark.h>

#include <cstring>
#include <string>
#include <vector>

#include "RingedDisc.h"
#include "engine/app/EngineSystems.h"
#include "engine/backend/headless/HeadlessBackend.h"
#include "engine/core/Engine.h"
#include "engine/core/SceneManager.h"
#include "engine/core/SceneObject.h"
#include "engine/core/World.h"
#include "engine/gfx/Camera.h"
#include "engine/gfx/Sprite.h"
#include "engine/gfx/Texture2D.h"
#include "engine/platform/InputEvent.h"
#include "engine/ui/RawImage.h"
#include "engine/ui/RectTransformUtility.h"
#include "game/GameScenes.h"
#include "game/salon/DecorationsMenuScript.h"
#include "game/salon/TattooMachine.h"
#include "game/salon/TattooSalonGameplay.h"
#include "game/state/GameData.h"
#include "paint/Tintoro.h"
#include "support/AllocationCounter.h"

namespace {

using namespace engine;

constexpr int kSide = 256;

// A design as the art draws them: a dark ring round a light fill, transparent outside.
std::shared_ptr<Sprite> Design() {
    auto tex = RingedDisc(kSide, 90, 100, [](int, int, uint8_t* p) { p[0] = p[1] = p[2] = 250, p[3] = 255; });
    return Sprite::Create(tex, {0, 0, kSide, kSide});
}

void BM_ShowStencil(benchmark::State& state) {
    Engine engine;
    SalonImages images;
    const auto design = Design();
    auto choose = [&] {
        images.ReadDesign(*design);
        images.GenerateStencilTexture(images.design());
        images.GenerateMaskTexture(images.design());
    };
    choose();  // the first design makes the textures
    StartCountingAllocations();
    for (auto _ : state) {
        choose();
        benchmark::DoNotOptimize(images.mask()->rawData().data());
    }
    state.counters["allocations"] = static_cast<double>(StopCountingAllocations());
    state.SetBytesProcessed(state.iterations() * kSide * kSide * 4);
}
BENCHMARK(BM_ShowStencil);

void BM_SurfaceCopy(benchmark::State& state) {
    std::vector<uint8_t> from(kSide * kSide * 4, 7), to(kSide * kSide * 4);
    for (auto _ : state) {
        std::memcpy(to.data(), from.data(), to.size());
        benchmark::DoNotOptimize(to.data());
        benchmark::ClobberMemory();
    }
    state.SetBytesProcessed(state.iterations() * kSide * kSide * 4);
}
BENCHMARK(BM_SurfaceCopy);

}  // namespace

// The salon in its colouring phase, the machine held with its needle over the design.
struct ColouringSalon {
    HeadlessBackend backend{HeadlessBackend::Options{720, 1280, 320, true}};
    Engine engine;
    TattooSalonGameplay* salon = nullptr;
    Vector2 over;
    long frame = 0;

    void Tick(int frames) {
        for (int i = 0; i < frames; ++i) engine.Tick(1.f / 60.f);
    }
    void Send(InputEventType type, Vector2 at) {
        InputEvent e;
        e.type = type;
        e.position = at;
        backend.Inject(e);
    }
    // Empty on success.
    std::string Prepare() {
        InstallEngineSystems(engine, backend);
        RegisterGameScenes();
        GameData::selectedModel = 0;
        GameData::selectedLocation = 1;
        SceneManager::LoadScene("TattooSalon");
        Tick(100);
        salon = World::FindObjectOfType<TattooSalonGameplay>();
        auto* menu = World::FindObjectOfType<DecorationsMenuScript>();
        if (!salon || !menu) return "no salon";
        // The stencil phases as the tools report them; the colouring is what is measured.
        salon->ShowStencil(menu->tattoos[6], 6);
        Tick(150);
        salon->StencilApplied();
        salon->StencilPelledOff();
        Tick(150);
        salon->EraseBloodPhase();
        salon->StencilFirstPassDone();
        Tick(150);
        if (salon->phase() != SalonPhase::Colouring) return "the salon did not reach the colouring";
        const Vector2 grab = RectTransformUtility::ScreenPointOf(salon->tattooMachine->gameObject());
        Send(InputEventType::PointerDown, grab);
        Tick(1);
        over = grab + Vector2{-100, 100};
        for (int k = 1; k <= 30; ++k) {
            Send(InputEventType::PointerMove, Vector2::Lerp(grab, over, k / 30.f));
            Tick(1);
        }
        // Steer the finger until the needle stands on the middle of the design.
        const Camera& camera = *Camera::main();
        const Vector3 middle = camera.WorldToScreenPoint(salon->stencil->transform().position());
        for (int k = 0; k < 4; ++k) {
            Tick(40);
            const Vector3 needle = camera.WorldToScreenPoint(salon->tattooMachine->TestPointNeedle->position());
            over = over + Vector2{middle.x - needle.x, middle.y - needle.y};
            Send(InputEventType::PointerMove, over);
            Tick(1);
        }
        Tick(40);
        return {};
    }
    // Small strokes to and fro, a drag event every frame.
    void ColouringFrame() {
        Send(InputEventType::PointerMove, over + Vector2{static_cast<float>(frame % 40) - 20.f, 0});
        engine.Tick(1.f / 60.f);
        ++frame;
    }
};

// One colouring frame as the game runs it: a drag of the machine (its dab at the needle),
// the follow step, the per-frame stamp, the frame's one upload of the stamped rows and
// the frame's draw list of the whole salon, drawn on demand (never rasterised here).
void BM_ColouringFrame(benchmark::State& state) {
    ColouringSalon salon;
    if (const std::string fault = salon.Prepare(); !fault.empty()) {
        state.SkipWithError(fault.c_str());
        return;
    }
    const uint64_t before = salon.salon->paintEngine->tex->version();
    for (int i = 0; i < 60; ++i) salon.ColouringFrame();
    if (salon.salon->paintEngine->tex->version() == before) {
        state.SkipWithError("the needle paints nothing");
        return;
    }
    StartCountingAllocations();
    for (int i = 0; i < 100; ++i) salon.ColouringFrame();
    const long allocations = StopCountingAllocations();
    if (allocations != 0) {
        state.SkipWithError(("steady colouring frames allocated " + std::to_string(allocations) + " times").c_str());
        return;
    }
    for (auto _ : state) salon.ColouringFrame();
    state.counters["allocations"] = 0;
}
BENCHMARK(BM_ColouringFrame);

// A frame of the same salon once the finger has let go of the machine and everything has
// settled: nothing on screen changes, so the frame should cost next to nothing.
void BM_StillFrame(benchmark::State& state) {
    ColouringSalon salon;
    if (const std::string fault = salon.Prepare(); !fault.empty()) {
        state.SkipWithError(fault.c_str());
        return;
    }
    salon.Send(InputEventType::PointerUp, salon.over);
    salon.Tick(300);  // the machine goes back and the salon settles
    StartCountingAllocations();
    salon.Tick(100);
    const long allocations = StopCountingAllocations();
    if (allocations != 0) {
        state.SkipWithError(("still frames allocated " + std::to_string(allocations) + " times").c_str());
        return;
    }
    for (auto _ : state) salon.engine.Tick(1.f / 60.f);
    state.counters["allocations"] = 0;
}
BENCHMARK(BM_StillFrame);

// The painting part of that frame alone: the machine's dab, the per-frame stamp and the
// upload of the stamped rows (both paint rays included).
void BM_ColouringPaint(benchmark::State& state) {
    ColouringSalon salon;
    if (const std::string fault = salon.Prepare(); !fault.empty()) {
        state.SkipWithError(fault.c_str());
        return;
    }
    Tintoro::Tintoro& paint = *salon.salon->paintEngine;
    const Transform& needle = *salon.salon->tattooMachine->TestPointNeedle;
    const auto work = [&] {
        paint.ImmediateDraw(needle);
        paint.LateUpdate();
    };
    const uint64_t before = paint.tex->version();
    for (int i = 0; i < 10; ++i) work();
    if (paint.tex->version() == before) {
        state.SkipWithError("the needle is not over the canvas");
        return;
    }
    StartCountingAllocations();
    for (int i = 0; i < 100; ++i) work();
    const long allocations = StopCountingAllocations();
    if (allocations != 0) {
        state.SkipWithError(("colouring allocated " + std::to_string(allocations) + " times").c_str());
        return;
    }
    for (auto _ : state) work();
    state.counters["allocations"] = 0;
    benchmark::DoNotOptimize(paint.tex->version());
}
BENCHMARK(BM_ColouringPaint);

BENCHMARK_MAIN();
