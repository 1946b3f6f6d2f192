/*
 * Assembles a controller piece by piece: calls append to or change controller_, and Build hands it
 * over. Names are turned into indices at the moment of the call, which is why declarations come
 * first. State modifiers act on the last element of states, while transition modifiers follow
 * lastTransition_, which is -1 whenever the latest transition could not be added. A failed lookup
 * logs an error and the chain goes on.
 */
#include "engine/anim/AnimatorControllerBuilder.h"

#include <algorithm>

#include "engine/core/Log.h"

namespace engine {

AnimatorControllerBuilder::AnimatorControllerBuilder() : controller_(std::make_shared<AnimatorController>()) {}

AnimatorControllerBuilder& AnimatorControllerBuilder::Bool(std::string name, bool defaultValue) {
    controller_->parameters.push_back({std::move(name), AnimatorParameterType::Bool, defaultValue});
    return *this;
}

AnimatorControllerBuilder& AnimatorControllerBuilder::Trigger(std::string name) {
    controller_->parameters.push_back({std::move(name), AnimatorParameterType::Trigger, false});
    return *this;
}

AnimatorControllerBuilder& AnimatorControllerBuilder::State(std::string name, std::shared_ptr<AnimationClip> clip) {
    controller_->states.push_back({std::move(name), std::move(clip), 1.f, false});
    return *this;
}

AnimatorControllerBuilder& AnimatorControllerBuilder::Loop() {
    if (auto* s = LastState()) s->loop = true;
    return *this;
}

AnimatorControllerBuilder& AnimatorControllerBuilder::Speed(float speed) {
    if (auto* s = LastState()) s->speed = speed;
    return *this;
}

AnimatorControllerBuilder& AnimatorControllerBuilder::Default(std::string_view state) {
    // An unknown name keeps the previous default, which is index 0 until a valid call changes it.
    if (int i = StateIndex(state); i >= 0) controller_->defaultState = i;
    return *this;
}

AnimatorControllerBuilder& AnimatorControllerBuilder::Transition(std::string_view from, std::string_view to) {
    const int f = StateIndex(from);
    // This test has to come before AddTransition: kAnyState is also -1, so a misspelt source
    // passed on would turn into a transition from any state.
    if (f < 0) {
        // Forget the earlier transition, or the When or ExitTime next in the chain would attach to
        // it.
        lastTransition_ = -1;
        return *this;
    }
    AddTransition(f, to);
    return *this;
}

AnimatorControllerBuilder& AnimatorControllerBuilder::FromAnyState(std::string_view to) {
    AddTransition(AnimatorController::kAnyState, to);
    return *this;
}

AnimatorControllerBuilder& AnimatorControllerBuilder::When(std::string_view boolParameter, bool value) {
    auto* t = LastTransition();
    // Looked up even when there is no transition, so a call with both mistakes logs both.
    const int p = ParameterIndex(boolParameter, AnimatorParameterType::Bool);
    if (t && p >= 0) t->conditions.push_back({p, value});
    return *this;
}

AnimatorControllerBuilder& AnimatorControllerBuilder::OnTrigger(std::string_view trigger) {
    auto* t = LastTransition();
    const int p = ParameterIndex(trigger, AnimatorParameterType::Trigger);
    if (t && p >= 0) t->conditions.push_back({p, true});
    return *this;
}

AnimatorControllerBuilder& AnimatorControllerBuilder::ExitTime(float normalizedTime) {
    if (auto* t = LastTransition()) {
        t->bHasExitTime = true;
        t->exitTime = normalizedTime;
    }
    return *this;
}

AnimatorControllerBuilder& AnimatorControllerBuilder::CanTransitionToSelf() {
    if (auto* t = LastTransition()) t->bCanTransitionToSelf = true;
    return *this;
}

std::shared_ptr<AnimatorController> AnimatorControllerBuilder::Build() {
    // Any-state transitions are tried first; otherwise the order of declaration holds.
    std::stable_partition(controller_->transitions.begin(), controller_->transitions.end(),
                          [](const AnimatorController::Transition& t) { return t.from == AnimatorController::kAnyState; });
    // The move leaves controller_ null, and the other methods dereference it, so a new one takes
    // its place; later calls then can't alter the controller handed out. The index goes too, as it
    // pointed into the old list.
    auto built = std::move(controller_);
    controller_ = std::make_shared<AnimatorController>();
    lastTransition_ = -1;
    return built;
}

// The pointer leads into the states vector, so use it before another State call can move the
// elements.
AnimatorController::State* AnimatorControllerBuilder::LastState() {
    if (controller_->states.empty()) {
        Log::Error("AnimatorControllerBuilder: a state modifier comes before any state");
        return nullptr;
    }
    return &controller_->states.back();
}

// An index survives push_back moving the transitions in memory; the pointer returned here does
// not, so callers use it at once.
AnimatorController::Transition* AnimatorControllerBuilder::LastTransition() {
    if (lastTransition_ < 0) {
        Log::Error("AnimatorControllerBuilder: a transition modifier has no transition to apply to");
        return nullptr;
    }
    return &controller_->transitions[static_cast<size_t>(lastTransition_)];
}

int AnimatorControllerBuilder::StateIndex(std::string_view name) {
    const int i = controller_->FindState(name);
    if (i < 0) Log::Error("AnimatorControllerBuilder: no state '" + std::string(name) + "'");
    return i;
}

// Name and type must both match: a trigger's name given to When is reported as a missing bool and
// yields -1.
int AnimatorControllerBuilder::ParameterIndex(std::string_view name, AnimatorParameterType type) {
    const int i = controller_->FindParameter(name);
    if (i < 0 || controller_->parameters[static_cast<size_t>(i)].type != type) {
        Log::Error(std::string("AnimatorControllerBuilder: no ") +
                   (type == AnimatorParameterType::Bool ? "bool" : "trigger") + " parameter '" + std::string(name) + "'");
        return -1;
    }
    return i;
}

// `from` is taken as it is, a resolved index or kAnyState; only the target is looked up here.
void AnimatorControllerBuilder::AddTransition(int from, std::string_view to) {
    const int t = StateIndex(to);
    if (t < 0) {
        lastTransition_ = -1;
        return;
    }
    AnimatorController::Transition transition;
    transition.from = from;
    transition.to = t;
    controller_->transitions.push_back(std::move(transition));
    lastTransition_ = static_cast<int>(controller_->transitions.size()) - 1;
}

}  // namespace engine
