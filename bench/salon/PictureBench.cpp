// What a player's "save" costs: drawing the finished picture into a texture of its own,
// and that picture as PNG bytes; and the PNG of a tattoo that the salon keeps for a place.
#include <benchmark/benchmark.h>

#include <memory>

#include "RingedDisc.h"
#include "engine/app/EngineSystems.h"
#include "engine/backend/headless/HeadlessBackend.h"
#include "engine/core/Engine.h"
#include "engine/core/SceneManager.h"
#include "engine/core/World.h"
#include "engine/gfx/Texture2D.h"
#include "engine/ui/RectTransform.h"
#include "game/GameScenes.h"
#include "game/kit/TexturePng.h"
#include "game/location/PictureCapture.h"
#include "game/location/PictureSaver.h"
#include "game/state/GameData.h"

namespace {

using namespace engine;

constexpr int kTattooSide = 512;

// A tattoo as the salon leaves one: a red disc with a dark ring, soft shading across,
// transparent outside.
std::shared_ptr<Texture2D> Tattoo() {
    return RingedDisc(kTattooSide, 180, 200, [](int x, int y, uint8_t* p) {
        p[0] = static_cast<uint8_t>(160 + x / 8), p[1] = 40, p[2] = static_cast<uint8_t>(30 + y / 16), p[3] = 255;
    });
}

// The picture screen with a finished tattoo at the fourth place, as the player sees it
// before tapping "save".
struct PictureScreen {
    HeadlessBackend backend{HeadlessBackend::Options{720, 1280, 320, true}};
    Engine engine;
    const RectTransform* picture = nullptr;

    PictureScreen() {
        InstallEngineSystems(engine, backend);
        RegisterGameScenes();
        GameData::selectedModel = 1;
        GameData::selectedLocation = 4;
        GameData::UradjeneTetovaze[3] = Tattoo();
        SceneManager::LoadScene("TattooPicture");
        for (int i = 0; i < 150; ++i) engine.Tick(1.f / 60.f);
        if (auto* saver = World::FindObjectOfType<PictureSaver>()) picture = saver->Pictures[3].Get();
    }
};

void BM_PictureCapture(benchmark::State& state) {
    PictureScreen screen;
    if (!screen.picture) {
        state.SkipWithError("no picture on show");
        return;
    }
    for (auto _ : state) benchmark::DoNotOptimize(PictureCapture::Capture(*screen.picture));
}
BENCHMARK(BM_PictureCapture)->Unit(benchmark::kMillisecond);

void BM_PictureEncode(benchmark::State& state) {
    PictureScreen screen;
    if (!screen.picture) {
        state.SkipWithError("no picture on show");
        return;
    }
    const auto picture = PictureCapture::Capture(*screen.picture);
    size_t size = 0;
    for (auto _ : state) size = TexturePng::Encode(*picture).size();
    state.counters["bytes"] = static_cast<double>(size);
}
BENCHMARK(BM_PictureEncode)->Unit(benchmark::kMillisecond);

void BM_TattooEncode(benchmark::State& state) {
    const auto tattoo = Tattoo();
    size_t size = 0;
    for (auto _ : state) size = TexturePng::Encode(*tattoo).size();
    state.counters["bytes"] = static_cast<double>(size);
}
BENCHMARK(BM_TattooEncode)->Unit(benchmark::kMillisecond);

}  // namespace
