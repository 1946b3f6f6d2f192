#pragma once
#include <chrono>
#include <functional>
#include <string>
#include <vector>

#include "engine/core/EngineSystem.h"
#include "engine/core/Math.h"
#include "engine/core/Ref.h"

namespace engine {
class InputSystem;
class SceneObject;
}  // namespace engine

// Plays the game the way a player would, with the pointer on the art drawn on screen (the
// middle of its rect as drawn, never a point inside the game's objects): a script
// of steps, each a moment after the scene came up or after the bot's previous step in it.
// A step taps an object, swipes from it, or presses it and drags it onto another object
// (keeping hold, rubbing on the spot if asked), or only takes a picture. A step whose
// object does not come on screen in time (a popup that is not due today) is passed over,
// and so are the steps of a scene the game went past (a run that starts at a later scene
// begins with that scene's steps). A step can also hold the finger down along a route it
// works out when it begins (rubbing, peeling, tracing a stencil), and repeat while the game
// asks for more. When a scene offers nothing more to do and nothing changes for a while,
// the bot ends the run.
class AutoplayBot : public engine::EngineSystem {
public:
    struct Waypoint {
        engine::Vector2 at;  // screen pixels
        float seconds;       // to get there from the previous point
    };
    struct Step {
        std::string scene;
        std::string path;    // the object to touch, as World::Find takes it; empty: no touch
        float afterSeconds;  // since the scene loaded or the bot's previous step in it began
        engine::Vector2 swipeBy{};  // a swipe by this many screen pixels; none: no swipe
        float swipeSeconds = 0.25f;
        // A screenshot: halfway through a swipe, `shotAfter` seconds into a hold, or at once.
        std::string shotTag;
        // Drag the touched object until its `grip` (a path below it; empty: the object
        // itself), at `gripAt` (a share of the grip's drawn width and height from its lower
        // left), lies on the middle of the art drawn at `dragTo`, followed wherever it moves.
        std::string dragTo;
        std::string grip;
        engine::Vector2 gripAt{0.5f, 0.5f};
        float holdSeconds = 0;  // held this long (at the destination of a drag), then released
        bool bRub = false;      // small moves on the spot while held
        float shotAfter = 0;
        // A held gesture along these points, pressed at the first (a screenshot halfway);
        // none yet: the step waits.
        std::function<std::vector<Waypoint>()> route = {};
        // The step runs again while this holds.
        std::function<bool()> again = {};
        // The art to press at, where it differs from the object that takes the touch (a
        // clear touch area over a drawn icon); empty: the touched object's own drawn rect.
        std::string aim = {};
    };

    // Something that comes up over the game (a full-screen ad): while `cover` is there the
    // script waits; once it has been up kDismissSeconds (a rewarded ad has paid by then),
    // the bot taps `close` as soon as that is on screen.
    struct Dismissal {
        std::string cover;
        std::string close;
    };

    AutoplayBot(engine::InputSystem& input, std::vector<Step> script, std::vector<Dismissal> dismiss = {});

    // Whether the bot ends the run once its script is played (a bot inside another
    // player, the monkey, does not).
    bool bQuitWhenDone = true;
    // A touch is under way: the bot should be left to finish it.
    bool busy() const { return gesture_ != nullptr; }

    void OnSceneLoaded() override;
    void OnRender() override;
    // A player does nothing while the game is in the background, and does again a touch
    // that going away cut short.
    void OnApplicationFocus(bool hasFocus) override;

    // Steps done or passed over so far.
    size_t stepsDone() const { return next_; }
    // The most tries any held step took so far, and that step's object.
    int mostTries() const { return mostTries_; }
    const std::string& mostTriedStep() const { return mostTriedStep_; }
    // Where a player sees an object: the middle of the part of its drawn rect on screen.
    static engine::Vector2 DrawnPoint(const engine::SceneObject& art, engine::Vector2 share = {0.5f, 0.5f});

    static constexpr float kIdleSeconds = 8;
    // How long the bot waits for a step's object before it passes the step over.
    static constexpr float kMissingSeconds = 3;
    static constexpr float kDragSeconds = 0.4f;
    static constexpr float kLiftPixels = 60;
    static constexpr float kDismissSeconds = 5.5f;
    // How long a held step waits for its route (a phase that takes its time to come).
    static constexpr float kRouteWaitSeconds = 12;
    // How many times a held step runs again before the bot gives it up, as a player would.
    static constexpr int kMostAgain = 12;

private:
    void Send(int type, engine::Vector2 at);
    void Begin(const Step& step, engine::SceneObject* target);
    void BeginRoute(const Step& step, std::vector<Waypoint> route);
    // One frame of a held route; false once the finger is up.
    bool ContinueRoute();
    // One frame of the gesture in progress.
    void ContinueGesture();
    // Where the pointer must be for the grip to lie on the destination.
    engine::Vector2 Destination() const;
    void TakeShot();
    // The object's drawn point, when some of it is on screen.
    static bool OnScreen(engine::SceneObject* target, engine::Vector2& at);
    static engine::SceneObject* FindArt(const std::string& path);

    engine::InputSystem& input_;
    std::vector<Step> script_;
    std::vector<Dismissal> dismiss_;
    Step dismissing_;  // the tap on the object being dismissed
    float dismissShown_ = 0;  // how long a cover has been up
    size_t next_ = 0;
    float waited_ = 0;

    // The gesture in progress.
    const Step* gesture_ = nullptr;
    engine::Ref<engine::SceneObject> touched_;
    engine::Vector2 from_, at_;
    float gestureTime_ = 0;
    bool bShotTaken_ = false;
    float rubSide_ = 3;
    std::vector<Waypoint> route_;  // the held route in progress, if any
    size_t leg_ = 0;               // the waypoint it is heading for
    float legElapsed_ = 0, routeSeconds_ = 0;
    int again_ = 0;  // how often the current held step ran again
    int mostTries_ = 0;
    std::string mostTriedStep_;
    bool bAway_ = false;
    std::chrono::steady_clock::time_point started_ = std::chrono::steady_clock::now();
};
