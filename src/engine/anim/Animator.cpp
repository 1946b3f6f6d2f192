/*
 * Plays the states of an animator controller on the objects below its own. Advance moves the
 * clock, writes the pose, sends the events passed and then looks for a transition, in that order.
 * Pose writes and events can run game code that changes state, swaps the controller or destroys
 * the animator, so each entry into a state is numbered and the work stops once that number or the
 * controller is out of date. Binding is lazy: most entry points call EnsureController first, which
 * restarts everything when the controller has changed.
 */
#include "engine/anim/Animator.h"

#include <cmath>
#include <string>

#include "engine/core/Log.h"
#include "engine/core/SceneObject.h"
#include "engine/ui/CanvasGroup.h"
#include "engine/ui/Graphic.h"
#include "engine/ui/RectTransform.h"

namespace engine {
namespace {

// The object a track writes to: the transform, the scene object, or the UI component.
Object* ResolveTarget(Transform& root, const AnimationTrack& track) {
    Transform* t = root.Find(track.path);
    if (!t) return nullptr;
    switch (track.property) {
        case AnimatedProperty::LocalPosition:
        case AnimatedProperty::LocalScale:
        case AnimatedProperty::LocalRotationZ: return t;
        case AnimatedProperty::Active: return &t->gameObject();
        case AnimatedProperty::AnchoredPosition: return t->gameObject().transformAs<RectTransform>();
        case AnimatedProperty::GraphicColor: return t->gameObject().GetComponent<Graphic>();
        case AnimatedProperty::CanvasGroupAlpha: return t->gameObject().GetComponent<CanvasGroup>();
    }
    return nullptr;
}

// The casts are unchecked: the target must be the one ResolveTarget gave for this same property.
void WriteValue(Object& target, AnimatedProperty property, const AnimationValue& v) {
    switch (property) {
        case AnimatedProperty::LocalPosition: static_cast<Transform&>(target).localPosition = {v[0], v[1], v[2]}; break;
        case AnimatedProperty::LocalScale: static_cast<Transform&>(target).localScale = {v[0], v[1], v[2]}; break;
        case AnimatedProperty::LocalRotationZ: static_cast<Transform&>(target).SetLocalEulerAngles({0, 0, v[0]}); break;
        case AnimatedProperty::Active: {
            auto& obj = static_cast<SceneObject&>(target);
            const bool active = v[0] > 0.5f;
            // SetActive runs the object's callbacks, so it is called only when the flag really
            // changes, not on each frame.
            if (obj.activeSelf() != active) obj.SetActive(active);
            break;
        }
        case AnimatedProperty::AnchoredPosition:
            static_cast<RectTransform&>(target).SetAnchoredPosition({v[0], v[1]});
            break;
        case AnimatedProperty::GraphicColor: static_cast<Graphic&>(target).color = {v[0], v[1], v[2], v[3]}; break;
        case AnimatedProperty::CanvasGroupAlpha: static_cast<CanvasGroup&>(target).alpha = v[0]; break;
    }
}

}  // namespace

// ---- parameters and playing ---------------------------------------------------------

void Animator::Play(std::string_view stateName, int /*layer*/, float normalizedTime) {
    if (!EnsureController()) {
        Log::Warning("Animator on '" + gameObject().name + "' has no controller to play '" + std::string(stateName) + "'");
        return;
    }
    const int state = bound_->FindState(stateName);
    if (state < 0) {
        Log::Warning("Animator on '" + gameObject().name + "': state '" + std::string(stateName) + "' could not be found");
        return;
    }
    // Negative infinity means no start time was asked for: a state already playing carries on
    // undisturbed, and another one starts from its beginning.
    if (std::isinf(normalizedTime) && normalizedTime < 0) {
        if (state == state_) return;
        EnterState(state, 0, true);
    } else {
        const auto& clip = bound_->states[static_cast<size_t>(state)].clip;
        const double length = clip ? clip->length : 0;
        const double t = std::max(0.f, normalizedTime);
        // A time of 0.5 in a 2 s clip starts at 1 s. Events lying exactly on the starting time are
        // sent only when that is the beginning.
        EnterState(state, t * length, t == 0);
    }
    // Shows the new pose at once instead of waiting for the next Advance.
    ApplyPose();
}

void Animator::SetBool(std::string_view name, bool value) {
    EnsureController();
    if (int p = Parameter(name, AnimatorParameterType::Bool); p >= 0) values_[static_cast<size_t>(p)] = value;
}

bool Animator::GetBool(std::string_view name) {
    EnsureController();
    const int p = Parameter(name, AnimatorParameterType::Bool);
    return p >= 0 && values_[static_cast<size_t>(p)] != 0;
}

void Animator::SetTrigger(std::string_view name) {
    EnsureController();
    // Stays set until a transition that tests it is taken, ResetTrigger clears it, or the animator
    // restarts.
    if (int p = Parameter(name, AnimatorParameterType::Trigger); p >= 0) values_[static_cast<size_t>(p)] = 1;
}

void Animator::ResetTrigger(std::string_view name) {
    EnsureController();
    if (int p = Parameter(name, AnimatorParameterType::Trigger); p >= 0) values_[static_cast<size_t>(p)] = 0;
}

AnimatorStateInfo Animator::GetCurrentAnimatorStateInfo(int /*layer*/) {
    EnsureController();
    const AnimatorController::State* s = CurrentState();
    if (!s) return {};
    return {s->name, NormalizedTime(), s->clip ? s->clip->length : 0.f, s->speed, s->loop};
}

// Returns -1, with a warning, when there is no controller, no such name, or a parameter of another
// type. Callers must test for it before indexing values_.
int Animator::Parameter(std::string_view name, AnimatorParameterType type) const {
    const AnimatorController* controller = bound_.get();
    if (!controller) {
        Log::Warning("Animator on '" + gameObject().name + "' has no controller for parameter '" + std::string(name) + "'");
        return -1;
    }
    const int p = controller->FindParameter(name);
    if (p < 0 || controller->parameters[static_cast<size_t>(p)].type != type) {
        Log::Warning("Animator on '" + gameObject().name + "': parameter '" + std::string(name) + "' does not exist");
        return -1;
    }
    return p;
}

// ---- the frame ----------------------------------------------------------------------

void Animator::OnEnable() {
    // Clearing the binding makes EnsureController see a change and restart, which also puts the
    // parameters back to their defaults.
    bound_.reset();  // a re-activated animator starts over from its default state
    EnsureController();
}

void Animator::Advance(float deltaTime) {
    if (!EnsureController() || !CurrentState()) return;
    const double from = time_;
    const double step = static_cast<double>(deltaTime) * speed * CurrentState()->speed;
    // A zero or negative step leaves the clock where it is; the pose is still written and
    // transitions are still checked.
    if (step > 0) time_ += step;
    // False means a callback has ended this entry, so `from` and the clip no longer match the
    // current state and the rest of the frame is dropped.
    if (!ApplyPose()) return;
    if (step > 0 && !FireEvents(from, time_)) return;
    CheckTransitions();
}

bool Animator::EnsureController() {
    // Compares the controllers themselves, so assigning another one takes effect at the next call
    // that gets here.
    if (bound_ == runtimeAnimatorController) return bound_ != nullptr;
    bound_ = runtimeAnimatorController;
    Restart();
    return bound_ != nullptr;
}

void Animator::Restart() {
    state_ = -1;
    boundClip_.reset();
    targets_.clear();
    if (!bound_) return;
    values_.resize(bound_->parameters.size());
    for (size_t i = 0; i < values_.size(); ++i) values_[i] = bound_->parameters[i].defaultValue;
    if (bound_->states.empty()) return;
    EnterState(bound_->defaultState, 0, true);
    ApplyPose();
}

// Does not write the pose; callers follow it with ApplyPose. The entry number goes up even when a
// state re-enters itself, so that StillCurrent notices that too.
void Animator::EnterState(int state, double time, bool bFireEventsAtTime) {
    state_ = state;
    time_ = time;
    bFireEventsAtTime_ = bFireEventsAtTime;
    ++entry_;
    if (bound_->states[static_cast<size_t>(state)].clip != boundClip_) BindTracks();
}

void Animator::BindTracks() {
    boundClip_ = bound_->states[static_cast<size_t>(state_)].clip;
    targets_.clear();
    if (!boundClip_) return;
    // A track whose object is not found still gets an empty entry, because ApplyPose pairs tracks
    // and targets by index. Paths are looked up here and not on each frame.
    for (const AnimationTrack& track : boundClip_->tracks) targets_.emplace_back(ResolveTarget(transform(), track));
}

const AnimatorController::State* Animator::CurrentState() const {
    if (!bound_ || state_ < 0) return nullptr;
    return &bound_->states[static_cast<size_t>(state_)];
}

float Animator::NormalizedTime() const {
    const AnimatorController::State* s = CurrentState();
    // A state without a clip, or with one of no length, counts as finished, so an exit time of up
    // to 1 is met immediately.
    if (!s || !s->clip || s->clip->length <= 0) return 1;
    // Not wrapped for loops: two and a half passes give 2.5.
    return static_cast<float>(time_ / s->clip->length);
}

// Static and given a Ref because the animator may be gone by now, so the callers must not touch a
// member before asking. bLive adds the demand that it is still active and enabled.
bool Animator::StillCurrent(const Ref<Animator>& self, uint32_t entry, bool bLive) {
    const Animator* a = self.Get();
    return a && a->entry_ == entry && a->bound_ == a->runtimeAnimatorController && (!bLive || a->isActiveAndEnabled());
}

bool Animator::ApplyPose() {
    const AnimatorController::State* s = CurrentState();
    if (!s || !s->clip) return true;
    // Keep the clip alive: a callback below may replace the controller.
    const std::shared_ptr<AnimationClip> clip = s->clip;
    const double length = clip->length;
    double t = time_;
    // At 5 s into a 2 s clip, a loop shows the pose at 1 s and a single pass holds the one at 2 s.
    if (length > 0) t = s->loop ? std::fmod(t, length) : std::min(t, length);
    const Ref<Animator> self(this);
    const uint32_t entry = entry_;
    // A pose may also be written while the animator is inactive, so being switched off counts as a
    // stop only if it was on to begin with.
    const bool bLive = isActiveAndEnabled();
    for (size_t i = 0; i < clip->tracks.size() && i < targets_.size(); ++i) {
        Object* target = targets_[i].Get();
        if (!target) continue;
        const AnimationTrack& track = clip->tracks[i];
        WriteValue(*target, track.property, track.Evaluate(static_cast<float>(t)));
        // Switching an object on or off runs its callbacks, which may stop this animator.
        if (track.property == AnimatedProperty::Active && !StillCurrent(self, entry, bLive)) return false;
    }
    return true;
}

bool Animator::FireEvents(double from, double to) {
    const std::shared_ptr<AnimationClip> clip = CurrentState()->clip;
    if (!clip || clip->events.empty()) return true;
    const bool loop = CurrentState()->loop && clip->length > 0;
    const double length = clip->length;
    if (!loop) {
        // One pass: past its end a clip that does not loop stands still.
        from = std::min(from, length);
        to = std::min(to, length);
    }
    const Ref<Animator> self(this);
    const uint32_t entry = entry_;
    const bool bAtStart = bFireEventsAtTime_;
    // Cleared before the first message goes out, since a handler may enter a state that sets it
    // anew.
    bFireEventsAtTime_ = false;
    // A looping clip is walked pass by pass; one that does not loop has a single pass.
    const double firstPass = loop ? std::floor(from / length) : 0;
    const double lastPass = loop ? std::floor(to / length) : 0;
    // A long step can cover several passes. With a length of 1, going from 0.9 to 2.1 visits
    // passes 0 to 2, and an event at 0.95 is sent for 0.95 and 1.95 but not for 2.95.
    for (double pass = firstPass; pass <= lastPass; ++pass) {
        const double base = pass * length;
        for (size_t i = 0; i < clip->events.size(); ++i) {
            const AnimationEvent& e = clip->events[i];
            const double at = base + e.time;
            const bool after = bAtStart ? at >= from : at > from;
            if (!after || at > to) continue;
            SendMessage(gameObject(), e.function, e.arg);
            if (!StillCurrent(self, entry, true)) return false;
        }
    }
    return true;
}

// The first transition in the list that qualifies wins, and at most one is taken per call.
void Animator::CheckTransitions() {
    for (const AnimatorController::Transition& t : bound_->transitions) {
        if (t.from == AnimatorController::kAnyState) {
            if (t.to == state_ && !t.bCanTransitionToSelf) continue;
        } else if (t.from != state_) {
            continue;
        }
        if (t.bHasExitTime && NormalizedTime() < t.exitTime) continue;
        if (!ConditionsHold(t)) continue;
        // Triggers are used up only by the transition that is taken; those tested by a rejected
        // one stay set.
        for (const auto& c : t.conditions)
            if (bound_->parameters[static_cast<size_t>(c.parameter)].type == AnimatorParameterType::Trigger)
                values_[static_cast<size_t>(c.parameter)] = 0;
        EnterState(t.to, 0, true);
        ApplyPose();
        // The loop must not go on from here: ApplyPose may have run callbacks that replaced the
        // controller whose list is being walked.
        return;
    }
}

// All conditions must match. An empty list holds too, which lets a transition depend on its exit
// time alone.
bool Animator::ConditionsHold(const AnimatorController::Transition& t) const {
    for (const auto& c : t.conditions)
        if ((values_[static_cast<size_t>(c.parameter)] != 0) != c.value) return false;
    return true;
}

}  // namespace engine
