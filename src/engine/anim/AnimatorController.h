#pragma once
#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "engine/anim/AnimationClip.h"

namespace engine {

enum class AnimatorParameterType { Bool, Trigger };

// The state machine an Animator runs, as plain data: parameters, states, transitions and
// the default state. One controller may drive many animators; each keeps its own
// parameter values and current state. Build one with AnimatorControllerBuilder.
class AnimatorController {
public:
    static constexpr int kAnyState = -1;

    struct Parameter {
        std::string name;
        AnimatorParameterType type = AnimatorParameterType::Bool;
        bool defaultValue = false;  // triggers start unset
    };
    struct State {
        std::string name;
        std::shared_ptr<AnimationClip> clip;  // may be null: a state that poses nothing
        float speed = 1;
        bool loop = false;
    };
    // Holds when the parameter has `value`; a trigger condition holds while the trigger is set.
    struct Condition {
        int parameter = 0;
        bool value = true;
    };
    // An instant switch to `to` once every condition holds (and, with an exit time, once the
    // state's normalised time has reached it). Taking it consumes the triggers it tests.
    struct Transition {
        int from = kAnyState;
        int to = 0;
        std::vector<Condition> conditions;
        bool bHasExitTime = false;
        float exitTime = 1;  // normalised time of the `from` state
        // An any-state transition may restart the state it leads to only when this is set.
        bool bCanTransitionToSelf = false;
    };

    std::vector<Parameter> parameters;
    std::vector<State> states;
    std::vector<Transition> transitions;  // tried in this order, any-state ones first
    int defaultState = 0;

    // Index by name, or -1.
    int FindParameter(std::string_view name) const;
    int FindState(std::string_view name) const;
};

}  // namespace engine
