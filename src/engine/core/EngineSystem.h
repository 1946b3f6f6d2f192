#pragma once

namespace engine {

// A subsystem the engine drives at fixed points of the frame (layout, input dispatch,
// animation, drawing). The core knows no subsystem by name; each installs itself.
class EngineSystem {
public:
    virtual ~EngineSystem() = default;
    virtual void OnLayout() {}                // before input and before drawing (Engine::RunLayout)
    virtual void OnInput() {}                 // step 5, after fixed steps
    virtual void OnAnimate(float /*deltaTime*/) {}  // step 8
    virtual void OnRender() {}                // step 10, before end-of-frame routines
    virtual void OnSceneLoaded() {}           // right after a scene load
    // After the behaviours have heard of it.
    virtual void OnApplicationFocus(bool /*hasFocus*/) {}
    virtual void OnApplicationPause(bool /*paused*/) {}
};

}  // namespace engine
