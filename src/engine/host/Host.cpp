#include "engine/host/Host.h"

#include <algorithm>
#include <chrono>
#include <memory>
#include <random>
#include <thread>

#include "engine/app/Application.h"
#include "engine/app/BuildVersion.h"
#include "engine/app/EngineSystems.h"
#include "engine/app/InputRecorder.h"
#include "engine/app/InputReplay.h"
#include "engine/app/QuitSignals.h"
#include "engine/app/ReplayStore.h"
#include "engine/app/ScreenshotRecorder.h"
#include "engine/app/Settings.h"
#include "engine/assets/AssetDatabase.h"
#include "engine/backend/headless/HeadlessBackend.h"
#include "engine/backend/sdl/SdlBackend.h"
#include "engine/core/Engine.h"
#include "engine/core/Log.h"
#include "engine/core/Random.h"
#include "engine/core/SceneManager.h"
#include "engine/core/SceneRegistry.h"
#include "engine/gfx/RenderSystem.h"
#include "engine/input/InputSystem.h"

namespace engine {
namespace {
constexpr float kHeadlessStep = 1.f / 60.f;
constexpr float kLongestFrame = 0.1f;  // a stall (a dragged window) is not a leap in game time
}  // namespace

int Host::Run(const std::function<void()>& registerScenes,
              const std::function<void(Engine&, Backend&)>& installExtras) {
    // Before the backend, so that no library installs handlers of its own first.
    const QuitSignals quitSignals;

    // A replay sets up the run as it was recorded, in a store of its own.
    std::unique_ptr<InputReplay> replay;
    ReplayStore replayStore;
    if (!options_.replayPath.empty()) {
        std::string error;
        replay = InputReplay::Load(options_.replayPath, error);
        if (!replay ||
            !replayStore.Prepare(options_.dataDir, replay->recording().store, replay->recording().storeWal, error)) {
            Log::Error(error);
            return 1;
        }
        const Recording& recorded = replay->recording();
        options_.bHeadless = true;
        options_.seed = recorded.seed;
        options_.scene = recorded.scene;
        options_.dataDir = replayStore.directory();
        if (options_.restoreAppState) options_.restoreAppState(recorded.appState);
    }
    // A recorded run always has a seed, so that its replay draws the same numbers.
    if (!options_.recordPath.empty() && !options_.seed) options_.seed = std::random_device{}();

    // A scene name that is not there is a mistake on the command line: say which names
    // are, before a window opens or the store is touched.
    if (registerScenes) registerScenes();
    const std::string scene = options_.scene.empty() ? SceneRegistry::FirstScene() : options_.scene;
    if (scene.empty() || !SceneRegistry::Find(scene)) {
        std::string names;
        for (const std::string& name : SceneRegistry::Names()) names += (names.empty() ? "" : ", ") + name;
        Log::Error("Unknown scene '" + scene + "'; " +
                   (names.empty() ? "no scenes are registered" : "the scenes are: " + names));
        return 2;
    }
    AssetDatabase::SetRoot(options_.assetRoot.empty() ? AssetDatabase::FindRoot(options_.appFolder) : options_.assetRoot);
    if (!AssetDatabase::RequireAssets(options_.requiredAssets)) return 1;

    std::unique_ptr<Backend> backend;
    if (options_.bHeadless) {
        HeadlessBackend::Options screen;
        if (replay) {
            screen.width = replay->recording().screenWidth;
            screen.height = replay->recording().screenHeight;
        }
        backend = std::make_unique<HeadlessBackend>(screen);
        Application::SetUrlOpenerForTests([](const std::string& url) { Log::Info("OpenURL (headless, not opened): " + url); });
    } else {
        backend = SdlBackend::Create(SdlBackend::Options{.title = options_.windowTitle});
        if (!backend) return 1;
    }

    if (options_.seed)
        Random::InitState(*options_.seed);
    else if (!options_.bHeadless)
        Random::InitState(std::random_device{}());

    Settings::Open(options_.dataDir.empty() ? Settings::UserDataDir(options_.appFolder) : options_.dataDir);
    auto engine = std::make_unique<Engine>();
    InstallEngineSystems(*engine, *backend);
    // Headless frames that nobody will look at are not even built.
    if (options_.bHeadless && options_.screenshotsDir.empty() && options_.screenshotPath.empty())
        engine->GetSystem<RenderSystem>()->bDrawFrames = false;
    if (!options_.screenshotsDir.empty()) engine->AddSystem<ScreenshotRecorder>(*backend, options_.screenshotsDir);
    if (installExtras) installExtras(*engine, *backend);
    InputSystem& input = *engine->GetSystem<InputSystem>();
    InputRecorder recorder;
    if (!options_.recordPath.empty()) {
        Recording start;
        start.build = BuildVersion();
        start.seed = *options_.seed;
        start.scene = scene;
        start.screenWidth = backend->screenWidth();
        start.screenHeight = backend->screenHeight();
        if (options_.takeAppState) start.appState = options_.takeAppState();
        std::string error;
        if (!recorder.Open(options_.recordPath, std::move(start), error)) {
            Log::Error(error);
            Settings::Close();
            return 1;
        }
    }
    SceneManager::LoadScene(scene);

    using Clock = std::chrono::steady_clock;
    auto last = Clock::now();
    auto running = [&](int frame) {
        return !engine->quitRequested() && !QuitSignals::Received() && (options_.frames < 0 || frame < options_.frames);
    };
    for (int frame = 0; running(frame); ++frame) {
        if (replay) {
            if (replay->AtEnd()) break;
            engine->Tick(replay->BeginFrame(input));
            replay->EndFrame();
            continue;
        }
        float dt = kHeadlessStep;
        if (!options_.bHeadless) {
            const int fps = Application::targetFrameRate > 0 ? std::min(Application::targetFrameRate, 60) : 60;
            const auto period = std::chrono::duration<double>(1.0 / fps);
            std::this_thread::sleep_until(last + std::chrono::duration_cast<Clock::duration>(period));
            const auto now = Clock::now();
            dt = std::clamp(std::chrono::duration<float>(now - last).count(), 0.f, kLongestFrame);
            last = now;
        }
        engine->Tick(dt);
        recorder.EndFrame(dt, input.frameEvents());
    }
    recorder.Finish();

    int code = 0;
    if (!options_.screenshotPath.empty() && !backend->SaveScreenshot(options_.screenshotPath)) code = 1;
    engine->BroadcastQuit();
    engine.reset();
    Settings::Close();
    return code;
}

}  // namespace engine
