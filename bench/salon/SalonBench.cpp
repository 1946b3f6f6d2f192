// The pixel work of choosing a design, against the cheapest whole-surface pass there is.
#include <benchmark/benchmark.h>

#include <cstring>
#include <vector>

#include "engine/core/Engine.h"
#include "engine/core/SceneObject.h"
#include "engine/gfx/Sprite.h"
#include "engine/gfx/Texture2D.h"
#include "game/salon/TattooSalonGameplay.h"
#include "paint/Utils/PaintUtils.h"
#include "support/AllocationCounter.h"

namespace {

using namespace engine;

constexpr int kSide = 256;

// A design as the art draws them: a dark ring round a light fill, transparent outside.
std::shared_ptr<Sprite> Design() {
    auto tex = Texture2D::Create(kSide, kSide);
    auto bytes = tex->rawData();
    for (int y = 0; y < kSide; ++y)
        for (int x = 0; x < kSide; ++x) {
            const int dx = x - 128, dy = y - 128, d2 = dx * dx + dy * dy;
            uint8_t* p = &bytes[(static_cast<size_t>(y) * kSide + x) * 4];
            if (d2 < 90 * 90) p[0] = p[1] = p[2] = 250, p[3] = 255;
            else if (d2 < 100 * 100) p[0] = 26, p[1] = 15, p[2] = 34, p[3] = 255;
        }
    return Sprite::Create(tex, {0, 0, kSide, kSide});
}

void BM_ShowStencil(benchmark::State& state) {
    Engine engine;
    auto& salon = SceneObject::Create("Main Camera").AddComponent<TattooSalonGameplay>();
    const auto design = Design();
    auto choose = [&] {
        salon.paintSurface = Tintoro::PaintUtils::ConvertSpriteToTexture(*design, salon.paintSurface);
        salon.stencilTex = salon.GenerateStencilTexture(salon.paintSurface);
        salon.maskTexture = salon.GenerateMaskTexture(salon.paintSurface);
    };
    choose();  // the first design makes the textures
    StartCountingAllocations();
    for (auto _ : state) {
        choose();
        benchmark::DoNotOptimize(salon.maskTexture->rawData().data());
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

BENCHMARK_MAIN();
