#pragma once
#include <cstdint>
#include <map>
#include <random>
#include <set>
#include <string>
#include <tuple>
#include <vector>

#include "AutoplayBot.h"
#include "engine/core/EngineSystem.h"
#include "engine/core/Math.h"
#include "engine/platform/InputEvent.h"

namespace engine {
class InputSystem;
class SceneObject;
}  // namespace engine

// Plays the game from boot with seeded random input mixed with the bot's moves: taps,
// drags, flings, long presses, two fingers, the back key (but not on the home screen,
// where it leaves the game), the focus lost and regained, the app paused, taps on
// whatever button is on screen (which now and then changes the scene) and the bot's own
// moves for the scene it is in (which carry it to the later scenes). It fails, naming the
// frame and the seed, on an error in the log, a crash or a sanitizer report, input
// blocked for more than 10 s of game time, or a scene it cannot leave: after two minutes
// in one scene it looks for the way out: it taps every button a touch reaches, one at a
// time, on every screen it comes to (a popup a tap opens is a screen of its own; a button
// that led to a screen with buttons still untried is tapped again to get back there), then
// lets the bot play and presses back, each try given a few seconds to change the scene,
// and fails only when none of them does.
class Monkey : public engine::EngineSystem {
public:
    Monkey(engine::InputSystem& input, std::vector<AutoplayBot::Step> script, uint32_t seed, int frames);
    ~Monkey() override;

    void OnSceneLoaded() override;
    void OnApplicationFocus(bool hasFocus) override { bot_.OnApplicationFocus(hasFocus); }
    void OnRender() override;

    // The first fault of this process's run; empty when there was none.
    static const std::string& fault() { return fault_; }

    static constexpr float kLongestBlock = 10;
    static constexpr float kRestlessAfter = 120;
    // How long each try of the search for the way out is given to change the scene (a
    // transition takes 1.2 s, a full-screen ad a few).
    static constexpr float kEffectSeconds = 4;

private:
    struct Planned {
        float at;  // seconds from the start of the move
        engine::InputEvent event;
    };

    void Fail(const std::string& why);
    void Report() const;
    void CheckStuck(float dt);
    // Starts a move when the last one is over; sends this frame's share of it.
    void Play(float dt);
    void PlanMove();
    // A while of the bot's own play, from where its script has got to.
    bool PlanBotMove();
    bool PlanButtonTap();
    // The next try of the search for the way out; false when every way has been tried.
    bool PlanWayOut();
    void PlanBack();
    void PlanTap(engine::Vector2 at, float holdSeconds, int pointer = 0);
    void PlanDrag(engine::Vector2 from, engine::Vector2 by, float seconds, int pointer = 0);
    void Plan(float at, engine::InputEventType type, engine::Vector2 position = {}, int pointer = 0);

    // Interactable buttons on screen whose centre a touch would reach.
    void ReachableButtons(std::vector<engine::SceneObject*>& out) const;
    engine::Vector2 RandomPoint();
    float Uniform(float lo, float hi);
    int Below(int n);

    engine::InputSystem& input_;
    uint32_t seed_;
    int framesPlanned_;
    std::mt19937 random_;
    int logSink_ = 0;

    std::vector<Planned> move_;
    size_t nextPlanned_ = 0;
    float moveClock_ = 0;
    float pauseLeft_ = 0;

    float sceneSeconds_ = 0;
    AutoplayBot bot_;       // plays the bot's moves, gestures and all
    float botLeft_ = 0;     // how much longer the bot has the pointer
    float blockedSeconds_ = 0;
    float checkClock_ = 0;
    std::map<std::string, int> scenesReached_;  // name: times loaded
    std::set<int> salonPhases_;
    std::vector<engine::SceneObject*> buttons_;  // reused each check
    // The search for the way out of the current scene. A screen is the list of the
    // buttons a touch reaches, by path; for each, the buttons tapped on it and where each
    // tap led; the last tap, until the next try sees its effect; and whether the back key
    // (1) and then the bot (2) have had their turn.
    struct Tap {
        std::string screen, button;
        bool operator<(const Tap& o) const { return std::tie(screen, button) < std::tie(o.screen, o.button); }
    };
    bool HasUntried(const std::string& screen) const;
    void TapInSearch(const std::string& screen, const engine::SceneObject& button);
    std::map<std::string, std::set<std::string>> tried_;
    std::map<Tap, std::string> ledTo_;
    Tap lastTap_;
    int wayOutStage_ = 0;

    static inline std::string fault_;
};
