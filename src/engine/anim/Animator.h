#pragma once
#include <cstdint>
#include <limits>
#include <memory>
#include <string_view>
#include <vector>

#include "engine/anim/AnimatorController.h"
#include "engine/anim/AnimatorStateInfo.h"
#include "engine/core/Behaviour.h"
#include "engine/core/Ref.h"

namespace engine {

// Runs an AnimatorController on its object: one layer, instant transitions. The
// AnimatorSystem advances it once a frame by the scaled frame time (step 8 of the frame):
// the clip's time moves on, the pose is applied, the events the time passed are sent to
// this object, then the transitions are checked. A clip that does not loop holds its last
// pose. Whenever the object becomes active (or the animator enabled) it starts again from
// the default state with the parameters at their defaults.
class Animator : public Behaviour {
public:
    static constexpr float kFromStart = -std::numeric_limits<float>::infinity();

    std::shared_ptr<AnimatorController> runtimeAnimatorController;
    float speed = 1;  // multiplies every state's speed; 0 holds the pose
    // Runs on unscaled time: a popup that must open and close while game time stands still.
    bool bUnscaledTime = false;

    // Plays `stateName` on layer 0 (the only one). With `normalizedTime` left out the state
    // starts from its beginning unless it is already playing; otherwise it jumps to that
    // point (0..1 of the clip), and the events up to that point do not fire. The pose is
    // applied at once.
    void Play(std::string_view stateName, int layer = -1, float normalizedTime = kFromStart);

    // Every call below picks up a controller assigned since the last one (starting it
    // from its default state), as the next frame would.
    void SetBool(std::string_view name, bool value);
    bool GetBool(std::string_view name);
    // A trigger stays set until a transition consumes it or it is reset.
    void SetTrigger(std::string_view name);
    void ResetTrigger(std::string_view name);

    AnimatorStateInfo GetCurrentAnimatorStateInfo(int layer);

    // One frame of `deltaTime` seconds (scaled). The AnimatorSystem calls it.
    void Advance(float deltaTime);

    void OnEnable() override;

private:
    // Binds the current controller if it changed; false when there is none.
    bool EnsureController();
    void Restart();
    void EnterState(int state, double time, bool bFireEventsAtTime);
    void BindTracks();
    // False when the animator stopped or left the state while posing.
    bool ApplyPose();
    // Sends the events in (from, to]; false when one of them stopped the animator or left the state.
    bool FireEvents(double from, double to);
    void CheckTransitions();
    bool ConditionsHold(const AnimatorController::Transition& t) const;
    float NormalizedTime() const;
    const AnimatorController::State* CurrentState() const;
    // Index of a parameter of that type in the bound controller, or -1 after a warning.
    int Parameter(std::string_view name, AnimatorParameterType type) const;
    // The animator still exists, plays the same state entry and, if it was live, still is.
    static bool StillCurrent(const Ref<Animator>& self, uint32_t entry, bool bLive);

    std::shared_ptr<AnimatorController> bound_;
    std::vector<uint8_t> values_;  // per parameter
    int state_ = -1;
    double time_ = 0;  // seconds into the state's clip, not wrapped
    bool bFireEventsAtTime_ = false;  // events at exactly time_ still fire (a start from 0)
    uint32_t entry_ = 0;  // counts state entries, so a callback that switched state is noticed

    std::shared_ptr<AnimationClip> boundClip_;
    std::vector<Ref<Object>> targets_;  // per track of boundClip_
};

}  // namespace engine
