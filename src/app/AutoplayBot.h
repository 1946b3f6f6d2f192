#pragma once
#include <string>
#include <vector>

#include "engine/core/EngineSystem.h"
#include "engine/core/Math.h"

namespace engine {
class InputSystem;
}

// Plays the game the way a player would, by tapping what is on screen: a script of taps,
// each on an object of a scene, a moment after that scene came up. A run that starts in a
// later scene picks the script up there. When a scene offers nothing more to do and
// nothing changes for a while, the bot ends the run.
class AutoplayBot : public engine::EngineSystem {
public:
    struct Tap {
        std::string scene;
        std::string path;     // the object to tap, as World::Find takes it
        float afterSeconds;   // since the scene loaded or the bot's previous step in it
        std::string screenshotTag = {};  // with an empty path: a screenshot with this tag instead of a tap
    };

    AutoplayBot(engine::InputSystem& input, std::vector<Tap> script);

    void OnSceneLoaded() override;
    void OnRender() override;

    static constexpr float kIdleSeconds = 8;

private:
    void Send(int type, engine::Vector2 at);

    engine::InputSystem& input_;
    std::vector<Tap> script_;
    size_t next_ = 0;
    float waited_ = 0;
    bool bReleasePending_ = false;
    engine::Vector2 tapAt_;
};
