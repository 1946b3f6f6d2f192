#include "engine/testing/World.h"

#include <cmath>
#include <cstdlib>
#include <filesystem>

#include "engine/app/Settings.h"
#include "engine/core/Random.h"
#include "engine/core/SceneManager.h"
#include "engine/core/World.h"

namespace engine::testing {

World::World() : World(Options{}) {}

World::World(Options options) : options_(std::move(options)) {
    sink_ = Log::AddSink([this](LogLevel level, std::string_view text) { log_.push_back({level, std::string(text)}); });
    Log::SetEchoToStderr(std::getenv("SALON_TEST_LOG") != nullptr);

    dataDir_ = options_.dataDir;
    if (dataDir_.empty()) {
        std::string pattern = (std::filesystem::temp_directory_path() / "inkparlour-test-XXXXXX").string();
        if (mkdtemp(pattern.data())) dataDir_ = pattern;
        ownsDataDir_ = true;
    }
    Random::InitState(options_.seed);
    engine_ = std::make_unique<Engine>();
    Settings::Open(dataDir_);
}

World::~World() {
    engine_.reset();
    Settings::Close();
    Log::RemoveSink(sink_);
    Log::SetEchoToStderr(true);
    if (ownsDataDir_ && !dataDir_.empty()) {
        std::error_code ec;
        std::filesystem::remove_all(dataDir_, ec);
    }
}

void World::LoadScene(const std::string& name) {
    SceneManager::LoadScene(name);
    Frames(1);
}

void World::Advance(float seconds) {
    int frames = std::max(1, static_cast<int>(std::lround(seconds / options_.frameSeconds)));
    Frames(frames);
}

void World::Frames(int n) {
    for (int i = 0; i < n; ++i) engine_->Tick(options_.frameSeconds);
}

SceneObject* World::Find(std::string_view path) const { return engine::World::Find(path); }

bool World::LogContains(std::string_view text) const {
    for (auto& l : log_)
        if (l.text.find(text) != std::string::npos) return true;
    return false;
}

int World::LogCount(LogLevel level) const {
    int n = 0;
    for (auto& l : log_)
        if (l.level == level) ++n;
    return n;
}

}  // namespace engine::testing
