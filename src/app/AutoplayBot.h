#pragma once
#include <functional>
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
// the run. A step can also hold the finger down along a route it works out when it
// begins (rubbing, peeling, tracing a stencil), and repeat while the game asks for more.
class AutoplayBot : public engine::EngineSystem {
public:
    struct Waypoint {
        engine::Vector2 at;  // screen pixels
        float seconds;       // to get there from the previous point
    };
    struct Step {
        std::string scene;
        std::string path;     // the object to touch, as World::Find takes it
        float afterSeconds;   // since the scene loaded or the bot's previous step in it
        engine::Vector2 swipeBy{};  // screen pixels; none: a tap
        float swipeSeconds = 0.25f;
        std::string shotTag;  // a screenshot halfway through the step (or instead of it, with no path)
        // A held gesture along these points, pressed at the first; none yet: the step waits.
        std::function<std::vector<Waypoint>()> route = {};
        // The step runs again while this holds.
        std::function<bool()> again = {};
    };

    AutoplayBot(engine::InputSystem& input, std::vector<Step> script);

    void OnSceneLoaded() override;
    void OnRender() override;

    static constexpr float kIdleSeconds = 8;
    // How long the bot waits for a step's object before it passes the step over.
    static constexpr float kMissingSeconds = 3;
    // How long a held step waits for its route (a phase that takes its time to come).
    static constexpr float kRouteWaitSeconds = 12;

private:
    void Send(int type, engine::Vector2 at);
    void Begin(const Step& step, engine::Vector2 at);
    void BeginRoute(const Step& step, std::vector<Waypoint> route);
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
    std::vector<Waypoint> route_;  // the held gesture in progress, if any
    size_t leg_ = 0;               // the waypoint it is heading for
    float legElapsed_ = 0;
    bool bShotTaken_ = false;
};
