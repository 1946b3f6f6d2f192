#pragma once
#include <cstdint>
#include <functional>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "engine/core/Engine.h"
#include "engine/core/Log.h"
#include "engine/core/Math.h"
#include "engine/platform/InputEvent.h"

namespace engine {
class HeadlessBackend;
class InputSystem;
}  // namespace engine

namespace engine::testing {

struct LogLine {
    LogLevel level;
    std::string text;
};

// The engine headless on a virtual clock, for tests: a fresh engine with every subsystem
// on the headless backend, the state that outlives scenes as a fresh process has it
// (RunState, reset again at the end), a settings store in a fresh temporary directory, the log
// captured, the random generator seeded, missing art replaced by placeholders. Tests
// drive it as a player would: pointer events at screen points, the back key, focus.
class World {
public:
    struct Options {
        float frameSeconds = 1.f / 60.f;
        uint32_t seed = 1234;
        std::string dataDir;  // empty: a fresh temporary directory, removed afterwards
        int screenWidth = 720;
        int screenHeight = 1280;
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
    // Runs frames until `done` holds (true) or `maxSeconds` have passed (false).
    bool AdvanceUntil(const std::function<bool()>& done, float maxSeconds);
    // Seconds of virtual time since the world began.
    float elapsed() const { return static_cast<float>(frames_) * options_.frameSeconds; }
    float frameSeconds() const { return options_.frameSeconds; }

    SceneObject* Find(std::string_view path) const;

    // The pointer, in screen pixels from the bottom-left. Each call runs one frame,
    // DragTo one frame per step of the way.
    void Press(Vector2 at);
    void DragTo(Vector2 to, float seconds);
    void Release();
    // Press and release on the spot, a tap.
    void Tap(Vector2 at);
    void PressBack();
    void LoseFocus();
    void GainFocus();
    void SetDpi(float dpi);
    // Where an object is on screen: the centre of an interface element's rect, or the
    // screen point of an object's position.
    Vector2 ScreenPointOf(const SceneObject& obj) const;
    // Presses the object found at `path` (which must be active) and releases it.
    void TapObject(std::string_view path);

    // Frames are only drawn when asked for, which keeps long tests fast; this draws the
    // current scene and writes it as PNG. False when it could not be written.
    bool Screenshot(const std::string& path);
    HeadlessBackend& backend() { return *backend_; }

    const std::vector<LogLine>& log() const { return log_; }
    bool LogContains(std::string_view text) const;
    int LogCount(LogLevel level) const;
    void ClearLog() { log_.clear(); }

    const std::string& dataDir() const { return dataDir_; }

private:
    void Inject(InputEventType type, Vector2 at);

    Options options_;
    Vector2 pointer_;
    int64_t frames_ = 0;
    std::unique_ptr<HeadlessBackend> backend_;
    std::string dataDir_;
    bool ownsDataDir_ = false;
    std::unique_ptr<Engine> engine_;
    std::vector<LogLine> log_;
    int sink_ = 0;
};

}  // namespace engine::testing
