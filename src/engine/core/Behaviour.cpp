/*
 * Gives a behaviour its routines, delayed calls and messages. Routines and invokes are kept by the
 * current engine's scheduler, which gets the behaviour along with the name, so equal names on two
 * behaviours can be told apart. SendMessage walks an object's behaviours, and ReceiveMessage runs
 * the matching handlers in answers_.
 */
#include "engine/core/Behaviour.h"

#include "engine/core/Engine.h"
#include "engine/core/SceneObject.h"

namespace engine {

// The flag changes before Refresh, so the engine sees the new state; setting the same value again
// does not reach the engine.
void Behaviour::SetEnabled(bool enabled) {
    if (enabled_ == enabled) return;
    enabled_ = enabled;
    Engine::Current().Refresh(*this);
}

void Behaviour::StartRoutine(std::string name, Routine routine) {
    Engine::Current().scheduler().StartRoutine(*this, std::move(name), std::move(routine));
}
void Behaviour::StopRoutine(std::string_view name) { Engine::Current().scheduler().StopRoutines(*this, name, false); }
void Behaviour::StopAllRoutines() { Engine::Current().scheduler().StopRoutines(*this, {}, true); }
bool Behaviour::IsRoutineRunning(std::string_view name) const {
    return Engine::Current().scheduler().HasRoutine(*this, name);
}

void Behaviour::Invoke(std::string name, float delay) {
    // The -1 stands where InvokeRepeating passes its rate, and marks a call that does not repeat.
    Engine::Current().scheduler().AddInvoke(*this, std::move(name), delay, -1);
}
void Behaviour::InvokeRepeating(std::string name, float firstDelay, float rate) {
    Engine::Current().scheduler().AddInvoke(*this, std::move(name), firstDelay, rate);
}
void Behaviour::CancelInvoke(std::string_view name) { Engine::Current().scheduler().CancelInvokes(*this, name, false); }
void Behaviour::CancelInvoke() { Engine::Current().scheduler().CancelInvokes(*this, {}, true); }
bool Behaviour::IsInvoking(std::string_view name) const { return Engine::Current().scheduler().HasInvoke(*this, name); }

bool Behaviour::ReceiveMessage(std::string_view name, const MessageArg& arg) {
    bool handled = false;
    // Each answer under the name runs, not just the first. The size is read again every turn, so
    // an answer appended by a handler is reached too.
    for (size_t i = 0; i < answers_.size(); ++i) {
        if (answers_[i].first == name) {
            answers_[i].second(arg);
            handled = true;
        }
    }
    return handled;
}

bool Behaviour::Answers(std::string_view name) const {
    for (auto& [n, h] : answers_)
        if (n == name) return true;
    return false;
}

int SendMessage(SceneObject& target, std::string_view name, const MessageArg& arg) {
    Ref<SceneObject> guard(target);
    int receivers = 0;
    // A receiver may add behaviours or destroy the object: walk by index, check the guard.
    for (size_t i = 0; guard && i < target.behaviours().size(); ++i) {
        Ref<Behaviour> b(target.behaviours()[i].get());
        // Counts behaviours, not handlers: one with two answers to the name adds 1.
        if (b->ReceiveMessage(name, arg)) ++receivers;
    }
    return receivers;
}

}  // namespace engine
