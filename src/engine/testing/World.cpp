/*
 * Runs the engine headless for tests, one fixed step at a time. The constructor resets run state,
 * hooks the log, picks the data directory and seeds the generator before it builds the backend and
 * then the engine on it; the destructor takes them down again. Input calls hand an event to the
 * backend and run a frame for it. Time passes through Frames, whose count is what elapsed and
 * AdvanceUntil measure by.
 */
#include "engine/testing/World.h"

#include <algorithm>
#include <cmath>
#include <cstdlib>
#include <filesystem>

#include "engine/app/Application.h"
#include "engine/app/EngineSystems.h"
#include "engine/app/Settings.h"
#include "engine/assets/AssetDatabase.h"
#include "engine/backend/headless/HeadlessBackend.h"
#include "engine/core/Random.h"
#include "engine/core/RunState.h"
#include "engine/core/SceneManager.h"
#include "engine/core/SceneObject.h"
#include "engine/core/World.h"
#include "engine/gfx/RenderSystem.h"
#include "engine/input/Screen.h"
#include "engine/ui/RectTransformUtility.h"

namespace engine::testing {

World::World() : World(Options{}) {}

World::World(Options options) : options_(std::move(options)) {
    RunState::ResetAll();
    // The sink captures `this`, so it must be removed before this object is gone.
    sink_ = Log::AddSink([this](LogLevel level, std::string_view text) { log_.push_back({level, std::string(text)}); });
    Log::SetEchoToStderr(std::getenv("SALON_TEST_LOG") != nullptr);

    dataDir_ = options_.dataDir;
    if (dataDir_.empty()) {
        std::string pattern = (std::filesystem::temp_directory_path() / "inkparlour-test-XXXXXX").string();
        // mkdtemp replaces the X's in place, so it needs a writable string.
        if (mkdtemp(pattern.data())) dataDir_ = pattern;
        ownsDataDir_ = true;
    }
    Random::InitState(options_.seed);
    AssetDatabase::SetPlaceholderOnMissing(true);
    backend_ = std::make_unique<HeadlessBackend>(
        HeadlessBackend::Options{.width = options_.screenWidth, .height = options_.screenHeight});
    Application::SetBackend(backend_.get());
    engine_ = std::make_unique<Engine>();
    InstallEngineSystems(*engine_, *backend_);
    // Frames tick without drawing until Screenshot turns this on for one frame.
    if (auto* render = engine_->GetSystem<RenderSystem>()) render->bDrawFrames = false;
    Settings::Open(dataDir_);
    pointer_ = {Screen::width / 2.f, Screen::height / 2.f};
}

World::~World() {
    // Before the engine goes: run state may hold textures and handles of this world.
    RunState::ResetAll();
    // The engine was built on the backend, so it goes first, and Application lets go of its
    // pointer before the backend is freed.
    engine_.reset();
    Application::SetBackend(nullptr);
    backend_.reset();
    Settings::Close();
    // Removed after the engine and settings, so that what they log while closing still has `log_`
    // to land in.
    Log::RemoveSink(sink_);
    Log::SetEchoToStderr(true);
    if (ownsDataDir_ && !dataDir_.empty()) {
        std::error_code ec;
        // The error_code overload does not throw on a failed removal, which would end the process
        // from a destructor.
        std::filesystem::remove_all(dataDir_, ec);
    }
}

void World::LoadScene(const std::string& name) {
    SceneManager::LoadScene(name);
    Frames(1);
}

void World::Advance(float seconds) {
    // Rounds to the nearest frame: at 1/60 s a frame, 0.1 s is 6 frames, and 0 s still runs one.
    int frames = std::max(1, static_cast<int>(std::lround(seconds / options_.frameSeconds)));
    Frames(frames);
}

void World::Frames(int n) {
    for (int i = 0; i < n; ++i) {
        engine_->Tick(options_.frameSeconds);
        ++frames_;
    }
}

// `done` is asked before the first frame and again after the last, so a condition that already
// holds costs no frame.
bool World::AdvanceUntil(const std::function<bool()>& done, float maxSeconds) {
    // An absolute frame number, so frames that `done` runs itself count towards the limit.
    const int64_t limit = frames_ + std::lround(maxSeconds / options_.frameSeconds);
    while (!done()) {
        if (frames_ >= limit) return false;
        Frames(1);
    }
    return true;
}

// Qualified, because plain World here names the test class.
SceneObject* World::Find(std::string_view path) const { return engine::World::Find(path); }

void World::Inject(InputEventType type, Vector2 at) {
    InputEvent e;
    e.type = type;
    e.position = at;
    backend_->Inject(e);
}

void World::Press(Vector2 at) {
    pointer_ = at;
    Inject(InputEventType::PointerDown, at);
    Frames(1);
}

void World::DragTo(Vector2 to, float seconds) {
    const int steps = std::max(1, static_cast<int>(std::lround(seconds / options_.frameSeconds)));
    const Vector2 from = pointer_;
    // Starts at 1, as the pointer is already at `from`: 0.1 s at 1/60 s a frame takes 6 steps of a
    // sixth each.
    for (int k = 1; k <= steps; ++k) {
        pointer_ = Vector2::Lerp(from, to, static_cast<float>(k) / steps);
        Inject(InputEventType::PointerMove, pointer_);
        Frames(1);
    }
}

void World::Release() {
    Inject(InputEventType::PointerUp, pointer_);
    Frames(1);
}

void World::Tap(Vector2 at) {
    Press(at);
    Release();
}

void World::TapObject(std::string_view path) {
    SceneObject* obj = Find(path);
    if (!obj) {
        // A missing object leaves an error in the log and runs no frame.
        Log::Error("TapObject: no active object at '" + std::string(path) + "'");
        return;
    }
    Tap(ScreenPointOf(*obj));
}

void World::PressBack() {
    Inject(InputEventType::BackKey, pointer_);
    Frames(1);
}

void World::LoseFocus() {
    Inject(InputEventType::FocusLost, pointer_);
    Frames(1);
}

void World::GainFocus() {
    Inject(InputEventType::FocusGained, pointer_);
    Frames(1);
}

void World::SetDpi(float dpi) { Screen::dpi = dpi; }

Vector2 World::ScreenPointOf(const SceneObject& obj) const { return RectTransformUtility::ScreenPointOf(obj); }

bool World::Screenshot(const std::string& path) {
    auto* render = engine_->GetSystem<RenderSystem>();
    // The picture costs a real tick, so the world moves on by one frame.
    if (render) render->bDrawFrames = true;
    Frames(1);
    if (render) render->bDrawFrames = false;
    return backend_->SaveScreenshot(path);
}

bool World::LogContains(std::string_view text) const {
    for (auto& l : log_)
        if (l.text.find(text) != std::string::npos) return true;
    return false;
}

// Counts lines of exactly this level, not of more severe ones.
int World::LogCount(LogLevel level) const {
    int n = 0;
    for (auto& l : log_)
        if (l.level == level) ++n;
    return n;
}

}  // namespace engine::testing
