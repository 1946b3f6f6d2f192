/*
 * Sets up the engine for a web page, advances it one call at a time and tears it down once. Start
 * creates the engine only after the scene and the assets pass their checks; a null engine_ then
 * means that play never began or has ended. Frame spreads a scene's build and its drawing over two
 * calls, and reaches Finish on a quit or at the frame limit.
 */
#include "engine/host/web/WebHost.h"

#include <algorithm>
#include <random>

#include "engine/app/Application.h"
#include "engine/app/AtomicFile.h"
#include "engine/app/EngineSystems.h"
#include "engine/app/ScreenshotRecorder.h"
#include "engine/app/Settings.h"
#include "engine/assets/AssetDatabase.h"
#include "engine/backend/web/WebBackend.h"
#include "engine/core/Engine.h"
#include "engine/core/Log.h"
#include "engine/core/Random.h"
#include "engine/core/SceneManager.h"
#include "engine/core/SceneRegistry.h"

namespace engine {
namespace {
constexpr float kLongestFrame = 0.1f;  // a tab coming back is not a leap in game time
}

WebHost::WebHost(Host::Options options, int width, int height, float dpi)
    : options_(std::move(options)), backend_(std::make_unique<WebBackend>(width, height, dpi)) {}

WebHost::~WebHost() { Finish(); }

bool WebHost::Start(const std::function<void()>& registerScenes,
                    const std::function<void(Engine&, Backend&)>& installExtras) {
    if (registerScenes) registerScenes();
    const std::string scene = options_.scene.empty() ? SceneRegistry::FirstScene() : options_.scene;
    if (scene.empty() || !SceneRegistry::Find(scene)) {
        Log::Error("Unknown scene '" + scene + "'");
        return false;
    }
    AssetDatabase::SetRoot(options_.assetRoot.empty() ? AssetDatabase::FindRoot(options_.appFolder) : options_.assetRoot);
    if (!AssetDatabase::RequireAssets(options_.requiredAssets)) return false;

    Application::SetBackend(backend_.get());
    Random::InitState(options_.seed ? *options_.seed : std::random_device{}());

    Settings::Open(options_.dataDir);
    AtomicFile::RemoveLeftovers(options_.dataDir);
    engine_ = std::make_unique<Engine>();
    InstallEngineSystems(*engine_, *backend_);
    if (!options_.screenshotsDir.empty()) engine_->AddSystem<ScreenshotRecorder>(*backend_, options_.screenshotsDir);
    if (installExtras) installExtras(*engine_, *backend_);
    SceneManager::LoadScene(scene);
    return true;
}

WebHost::Step WebHost::Frame(float seconds) {
    if (!engine_) return Step::Ended;
    // After Built the flag stays set, so the next call skips BeginFrame and finishes the same
    // frame.
    if (!bFrameBegun_) {
        bFrameBegun_ = true;
        if (engine_->BeginFrame()) return Step::Built;
    }
    bFrameBegun_ = false;
    // Five seconds count as 0.1, a negative time as 0.
    engine_->FinishFrame(std::clamp(seconds, 0.f, kLongestFrame));
    ++frames_;
    // Counted once the frame is finished, so a limit of 0 still plays one frame.
    if (!engine_->quitRequested() && (options_.frames < 0 || frames_ < options_.frames)) return Step::Played;
    Finish();
    return Step::Ended;
}

// Behaviours hear of the quit while the engine and the store still exist, and the engine goes
// before the store closes. The null check lets the destructor call this again after the game has
// ended.
void WebHost::Finish() {
    if (!engine_) return;
    engine_->BroadcastQuit();
    engine_.reset();
    Settings::Close();
    Application::SetBackend(nullptr);
}

}  // namespace engine
