#pragma once
#include <memory>
#include <string>
#include <string_view>

#include "engine/anim/AnimatorController.h"

namespace engine {

// Builds an AnimatorController in code. Modifiers apply to the state or transition added
// last; names must be declared before they are used. A mistake logs an error and is
// skipped, so a scene with a broken controller still loads.
//
//   auto cover = AnimatorControllerBuilder()
//       .Bool("bClose")
//       .State("Opened", openedClip).State("Closing", closeClip)
//       .Transition("Opened", "Closing").When("bClose", true)
//       .Transition("Closing", "Opened").When("bClose", false)
//       .Build();
class AnimatorControllerBuilder {
public:
    AnimatorControllerBuilder();

    AnimatorControllerBuilder& Bool(std::string name, bool defaultValue = false);
    AnimatorControllerBuilder& Trigger(std::string name);
    // The first state added is the default one unless Default() names another.
    AnimatorControllerBuilder& State(std::string name, std::shared_ptr<AnimationClip> clip);
    AnimatorControllerBuilder& Loop();
    AnimatorControllerBuilder& Speed(float speed);
    AnimatorControllerBuilder& Default(std::string_view state);

    AnimatorControllerBuilder& Transition(std::string_view from, std::string_view to);
    AnimatorControllerBuilder& FromAnyState(std::string_view to);
    AnimatorControllerBuilder& When(std::string_view boolParameter, bool value);
    AnimatorControllerBuilder& OnTrigger(std::string_view trigger);
    AnimatorControllerBuilder& ExitTime(float normalizedTime);
    AnimatorControllerBuilder& CanTransitionToSelf();

    std::shared_ptr<AnimatorController> Build();

private:
    AnimatorController::State* LastState();
    AnimatorController::Transition* LastTransition();
    int StateIndex(std::string_view name);
    int ParameterIndex(std::string_view name, AnimatorParameterType type);
    void AddTransition(int from, std::string_view to);

    std::shared_ptr<AnimatorController> controller_;
    int lastTransition_ = -1;
};

}  // namespace engine
