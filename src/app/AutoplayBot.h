#pragma once
#include <chrono>
#include <string>
#include <vector>

#include "engine/core/EngineSystem.h"
#include "engine/core/Math.h"

namespace engine {
class InputSystem;
}

// Plays the game the way a player would, by touching what is on screen: a script of
// taps and swipes, each on an object of a scene, a moment after that scene came up. A
// step whose object does not come on screen in time (a popup that is not due today) is
// passed over, and so are the steps of a scene the game went past (a run that starts in a
// later scene picks the script up there). A step with no object only takes a screenshot.
// When a scene offers nothing more to do and nothing changes for a while, the bot ends
// the run.
class AutoplayBot : public engine::EngineSystem {
public:
    struct Step {
        std::string scene;
        std::string path;     // the object to touch, as World::Find takes it
        float afterSeconds;   // since the scene loaded or the bot's previous step in it
        engine::Vector2 swipeBy{};  // screen pixels; none: a tap
        float swipeSeconds = 0.25f;
        std::string shotTag;  // a screenshot halfway through the step (or instead of it, with no path)
    };

    AutoplayBot(engine::InputSystem& input, std::vector<Step> script);

    void OnSceneLoaded() override;
    void OnRender() override;
    // A player does nothing while the game is in the background.
    void OnApplicationFocus(bool hasFocus) override { bAway_ = !hasFocus; }

    // Steps done or passed over so far.
    size_t stepsDone() const { return next_; }

    static constexpr float kIdleSeconds = 8;
    // How long the bot waits for a step's object before it passes the step over.
    static constexpr float kMissingSeconds = 3;

private:
    void Send(int type, engine::Vector2 at);
    void Begin(const Step& step, engine::Vector2 at);
    // One frame of the gesture in progress; false once it is over.
    bool ContinueGesture();

    engine::InputSystem& input_;
    std::vector<Step> script_;
    size_t next_ = 0;
    float waited_ = 0;
    // The gesture in progress.
    bool bGesture_ = false;
    engine::Vector2 from_, by_;
    float gestureSeconds_ = 0, gestureElapsed_ = 0;
    std::string shotTag_;
    bool bAway_ = false;
    std::chrono::steady_clock::time_point started_ = std::chrono::steady_clock::now();
};
