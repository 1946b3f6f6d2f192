#include "engine/host/Host.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <algorithm>
#include <cerrno>
#include <chrono>
#include <cstring>
#include <filesystem>
#include <memory>
#include <random>
#include <thread>

#include "engine/app/Application.h"
#include "engine/app/AtomicFile.h"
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

namespace fs = std::filesystem;

constexpr float kHeadlessStep = 1.f / 60.f;
constexpr float kLongestFrame = 0.1f;  // a stall (a dragged window) is not a leap in game time

// Whether two names reach the same file: the same path once made absolute, or, for files
// that are there, the same device and inode (a link, another spelling through "..").
bool SameFile(const std::string& a, const std::string& b) {
    std::error_code ec;
    if (fs::absolute(a, ec).lexically_normal() == fs::absolute(b, ec).lexically_normal()) return true;
    struct stat first{}, second{};
    return stat(a.c_str(), &first) == 0 && stat(b.c_str(), &second) == 0 && first.st_dev == second.st_dev &&
           first.st_ino == second.st_ino;
}

// Makes the folder and writes a file in it, so that a folder no screenshot could go to is
// found before play rather than at every screenshot. Empty when usable, else why not.
std::string ProveWritable(const std::string& folder) {
    std::error_code ec;
    fs::create_directories(folder, ec);
    if (ec) return ec.message();
    if (!fs::is_directory(folder, ec)) return "not a folder";
    const std::string probe = (fs::path(folder) / (".write-test-" + std::to_string(getpid()))).string();
    const int fd = open(probe.c_str(), O_WRONLY | O_CREAT | O_EXCL | O_CLOEXEC, 0644);
    if (fd < 0) return std::strerror(errno);
    const bool bWritten = write(fd, "x", 1) == 1;
    const int error = errno;
    close(fd);
    unlink(probe.c_str());
    return bWritten ? "" : std::strerror(error);
}

}  // namespace

Host::Host(Options options) : options_(std::move(options)), replayStore_(std::make_unique<ReplayStore>()) {}

Host::~Host() = default;

int Host::Run(const std::function<void()>& registerScenes,
              const std::function<void(Engine&, Backend&)>& installExtras) {
    // Before the backend, so that no library installs handlers of its own first.
    const QuitSignals quitSignals;
    if (!CheckFiles()) return 2;
    if (!PrepareReplay()) return 1;
    if (!CheckScene(registerScenes)) return 2;
    AssetDatabase::SetRoot(options_.assetRoot.empty() ? AssetDatabase::FindRoot(options_.appFolder) : options_.assetRoot);
    if (!AssetDatabase::RequireAssets(options_.requiredAssets)) return 1;
    if (!MakeBackend()) return 1;
    SeedRandom();
    OpenStore();
    MakeEngine(installExtras);
    if (!StartRecording()) {
        engine_.reset();
        Settings::Close();
        Application::SetBackend(nullptr);
        return 1;
    }
    SceneManager::LoadScene(scene_);
    Loop();
    return Finish();
}

// Files named on the command line that cannot work are refused before anything is opened:
// a record file that is the file being replayed (it would be emptied before it is read),
// and a screenshots folder that cannot be made or written.
bool Host::CheckFiles() {
    if (!options_.recordPath.empty() && !options_.replayPath.empty() &&
        SameFile(options_.recordPath, options_.replayPath)) {
        Log::Error("--record " + options_.recordPath + " is the file being replayed (--replay " +
                   options_.replayPath + "); record to another file");
        return false;
    }
    if (!options_.screenshotsDir.empty()) {
        const std::string why = ProveWritable(options_.screenshotsDir);
        if (!why.empty()) {
            Log::Error("--screenshots " + options_.screenshotsDir + ": cannot write screenshots there (" + why + ")");
            return false;
        }
    }
    return true;
}

// A replay sets up the run as it was recorded, in a store of its own.
bool Host::PrepareReplay() {
    if (options_.replayPath.empty()) {
        // A recorded run always has a seed, so that its replay draws the same numbers.
        if (!options_.recordPath.empty() && !options_.seed) options_.seed = std::random_device{}();
        return true;
    }
    std::string error;
    replay_ = InputReplay::Load(options_.replayPath, error);
    if (!replay_ ||
        !replayStore_->Prepare(options_.dataDir, replay_->recording().store, replay_->recording().storeWal, error)) {
        Log::Error(error);
        return false;
    }
    const Recording& recorded = replay_->recording();
    options_.bHeadless = true;
    options_.seed = recorded.seed;
    options_.scene = recorded.scene;
    options_.dataDir = replayStore_->directory();
    if (options_.restoreAppState) options_.restoreAppState(recorded.appState);
    return true;
}

// A scene name that is not there is a mistake on the command line: say which names are,
// before a window opens or the store is touched.
bool Host::CheckScene(const std::function<void()>& registerScenes) {
    if (registerScenes) registerScenes();
    scene_ = options_.scene.empty() ? SceneRegistry::FirstScene() : options_.scene;
    if (!scene_.empty() && SceneRegistry::Find(scene_)) return true;
    std::string names;
    for (const std::string& name : SceneRegistry::Names()) names += (names.empty() ? "" : ", ") + name;
    Log::Error("Unknown scene '" + scene_ + "'; " +
               (names.empty() ? "no scenes are registered" : "the scenes are: " + names));
    return false;
}

bool Host::MakeBackend() {
    if (options_.bHeadless) {
        HeadlessBackend::Options screen;
        if (replay_) {
            screen.width = replay_->recording().screenWidth;
            screen.height = replay_->recording().screenHeight;
        }
        backend_ = std::make_unique<HeadlessBackend>(screen);
    } else {
        backend_ = SdlBackend::Create(SdlBackend::Options{.title = options_.windowTitle});
        if (!backend_) return false;
    }
    Application::SetBackend(backend_.get());
    return true;
}

// A given seed always; a window without one plays differently each time; headless
// without one keeps the engine's fixed start, so that its runs repeat.
void Host::SeedRandom() {
    if (options_.seed)
        Random::InitState(*options_.seed);
    else if (!options_.bHeadless)
        Random::InitState(std::random_device{}());
}

// The store, and what writes cut short by an earlier run left beside it and in the
// player's folders.
void Host::OpenStore() {
    const std::string dataDir = options_.dataDir.empty() ? Settings::UserDataDir(options_.appFolder) : options_.dataDir;
    Settings::Open(dataDir);
    AtomicFile::RemoveLeftovers(dataDir);
    if (options_.playerFolders)
        for (const std::string& folder : options_.playerFolders()) AtomicFile::RemoveLeftovers(folder);
}

void Host::MakeEngine(const std::function<void(Engine&, Backend&)>& installExtras) {
    engine_ = std::make_unique<Engine>();
    InstallEngineSystems(*engine_, *backend_);
    // Headless frames that nobody will look at are not even built.
    if (options_.bHeadless && options_.screenshotsDir.empty() && options_.screenshotPath.empty())
        engine_->GetSystem<RenderSystem>()->bDrawFrames = false;
    if (!options_.screenshotsDir.empty()) engine_->AddSystem<ScreenshotRecorder>(*backend_, options_.screenshotsDir);
    if (installExtras) installExtras(*engine_, *backend_);
}

bool Host::StartRecording() {
    recorder_ = std::make_unique<InputRecorder>();
    if (options_.recordPath.empty()) return true;
    Recording start;
    start.build = BuildVersion();
    start.seed = *options_.seed;
    start.scene = scene_;
    start.screenWidth = backend_->screenWidth();
    start.screenHeight = backend_->screenHeight();
    if (options_.takeAppState) start.appState = options_.takeAppState();
    std::string error;
    if (recorder_->Open(options_.recordPath, std::move(start), error)) return true;
    Log::Error(error);
    return false;
}

// Ticks until the game quits, a quitting signal arrives, the frame limit or the end of the
// replay is reached. A window ticks on the real clock, headless on a fixed step.
void Host::Loop() {
    InputSystem& input = *engine_->GetSystem<InputSystem>();
    using Clock = std::chrono::steady_clock;
    auto last = Clock::now();
    auto running = [&](int frame) {
        return !engine_->quitRequested() && !QuitSignals::Received() && (options_.frames < 0 || frame < options_.frames);
    };
    for (int frame = 0; running(frame); ++frame) {
        if (replay_) {
            if (replay_->AtEnd()) break;
            engine_->Tick(replay_->BeginFrame(input));
            replay_->EndFrame();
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
        engine_->Tick(dt);
        recorder_->EndFrame(dt, input.frameEvents());
    }
    recorder_->Finish();
}

// The same quit at every end: the last screenshot, behaviours hear of it, the store saves.
int Host::Finish() {
    int code = 0;
    if (!options_.screenshotPath.empty() && !backend_->SaveScreenshot(options_.screenshotPath)) code = 1;
    engine_->BroadcastQuit();
    engine_.reset();
    Settings::Close();
    Application::SetBackend(nullptr);
    return code;
}

}  // namespace engine
