#pragma once
#include <cstdint>
#include <string>
#include <string_view>
#include <type_traits>
#include <utility>
#include <vector>

#include "engine/core/Message.h"
#include "engine/core/Object.h"
#include "engine/core/Routine.h"

namespace engine {

class SceneObject;
class Transform;

// Game logic attached to a scene object. The engine calls the virtuals in the order of
// the frame (see Engine::Tick); only enabled behaviours on objects active in the
// hierarchy receive them.
class Behaviour : public Object {
public:
    Behaviour() = default;
    ~Behaviour() override = default;

    SceneObject& gameObject() const { return *owner_; }
    Transform& transform() const { return *transform_; }

    bool enabled() const { return enabled_; }
    void SetEnabled(bool enabled);
    bool isActiveAndEnabled() const { return live_; }

    virtual void Awake() {}
    virtual void OnEnable() {}
    virtual void OnDisable() {}
    virtual void Start() {}
    virtual void Update() {}
    virtual void FixedUpdate() {}
    virtual void LateUpdate() {}
    virtual void OnDestroy() {}
    virtual void OnApplicationFocus(bool /*hasFocus*/) {}
    virtual void OnApplicationPause(bool /*paused*/) {}
    virtual void OnApplicationQuit() {}

    // Timed sequences, filed by name. The first step runs at once.
    void StartRoutine(std::string name, Routine routine);
    void StopRoutine(std::string_view name);
    void StopAllRoutines();
    bool IsRoutineRunning(std::string_view name) const;

    // Calls the operation answered under `name` after `delay` seconds (scaled time).
    void Invoke(std::string name, float delay);
    void InvokeRepeating(std::string name, float firstDelay, float rate);
    void CancelInvoke(std::string_view name);
    void CancelInvoke();
    bool IsInvoking(std::string_view name) const;

    // Runs the operation answered under `name`; false when this behaviour has none.
    bool ReceiveMessage(std::string_view name, const MessageArg& arg = {});
    bool Answers(std::string_view name) const;

protected:
    // Registers an operation that messages, button bindings, animation events and
    // Invoke can reach by name.
    template <class M>
    void Answer(std::string name, M method) {
        using Class = typename MemberClass<M>::type;
        answers_.emplace_back(std::move(name), BindMessage(static_cast<Class*>(this), method));
    }

private:
    friend class Engine;
    friend class Scheduler;
    friend class SceneObject;

    // The per-frame callbacks a behaviour's class overrides, known when it is added, so
    // that each pass of the frame visits only the behaviours that do something in it.
    enum Callback : uint8_t { kUpdate = 1, kLateUpdate = 2, kFixedUpdate = 4, kAllCallbacks = 7 };
    template <class T>
    static constexpr uint8_t CallbacksOf() {
        uint8_t callbacks = 0;
        if constexpr (!std::is_same_v<decltype(&T::Update), void (Behaviour::*)()>) callbacks |= kUpdate;
        if constexpr (!std::is_same_v<decltype(&T::LateUpdate), void (Behaviour::*)()>) callbacks |= kLateUpdate;
        if constexpr (!std::is_same_v<decltype(&T::FixedUpdate), void (Behaviour::*)()>) callbacks |= kFixedUpdate;
        return callbacks;
    }

    template <class M>
    struct MemberClass;
    template <class C, class R, class... A>
    struct MemberClass<R (C::*)(A...)> {
        using type = C;
    };

    SceneObject* owner_ = nullptr;
    Transform* transform_ = nullptr;  // the owner's, which an object keeps for life
    std::vector<std::pair<std::string, MessageHandler>> answers_;
    bool enabled_ = true;
    bool awoken_ = false;
    bool live_ = false;     // OnEnable ran and OnDisable has not
    bool started_ = false;
    bool destroyed_ = false;
    uint8_t frameCallbacks_ = kAllCallbacks;
};

// Sends a by-name message to every behaviour of `target` that answers it. Returns the
// number of receivers; none is not an error.
int SendMessage(SceneObject& target, std::string_view name, const MessageArg& arg = {});

}  // namespace engine
