#pragma once
#include <cstdint>
#include <map>
#include <random>
#include <set>
#include <string>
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
// moves for the scene it is in (which carry it to the later scenes). It fails, naming the frame and the seed, on an error in the log, a crash or a
// sanitizer report, input blocked for more than 10 s of game time, or a scene it cannot
// leave: after two minutes in one scene it tries only the ways out (buttons, the bot's
// moves, the back key) and fails if none leads anywhere within another minute.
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
    static constexpr float kWayOutWithin = 60;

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

    static inline std::string fault_;
};
