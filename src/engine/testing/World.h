#pragma once
#include <cstdint>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "engine/core/Engine.h"
#include "engine/core/Log.h"

namespace engine::testing {

struct LogLine {
    LogLevel level;
    std::string text;
};

// The engine headless on a virtual clock, for tests: a fresh engine, a settings store in
// a fresh temporary directory, the log captured and the random generator seeded.
class World {
public:
    struct Options {
        float frameSeconds = 1.f / 60.f;
        uint32_t seed = 1234;
        std::string dataDir;  // empty: a fresh temporary directory, removed afterwards
    };
    World();
    explicit World(Options options);
    ~World();

    Engine& engine() { return *engine_; }

    // Asks for the scene and runs the frame that loads it.
    void LoadScene(const std::string& name);
    // Runs whole frames until `seconds` of unscaled time have passed (at least one).
    void Advance(float seconds);
    void Frames(int n);
    float frameSeconds() const { return options_.frameSeconds; }

    SceneObject* Find(std::string_view path) const;

    const std::vector<LogLine>& log() const { return log_; }
    bool LogContains(std::string_view text) const;
    int LogCount(LogLevel level) const;
    void ClearLog() { log_.clear(); }

    const std::string& dataDir() const { return dataDir_; }

private:
    Options options_;
    std::string dataDir_;
    bool ownsDataDir_ = false;
    std::unique_ptr<Engine> engine_;
    std::vector<LogLine> log_;
    int sink_ = 0;
};

}  // namespace engine::testing
