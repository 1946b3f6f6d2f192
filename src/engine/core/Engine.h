#pragma once
#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "engine/core/EngineSystem.h"
#include "engine/core/Ref.h"
#include "engine/core/Scheduler.h"

namespace engine {

class Behaviour;
class Scene;
class SceneObject;
class Transform;

// The frame loop and everything that lives across frames: the loaded scenes, the
// scheduler of timed sequences and invokes, the subsystems. One engine is current at a
// time.
class Engine {
public:
    Engine();
    ~Engine();
    Engine(const Engine&) = delete;
    Engine& operator=(const Engine&) = delete;

    static Engine& Current();
    static bool HasCurrent();

    // Advances one frame of `unscaledDt` seconds: BeginFrame, then FinishFrame.
    void Tick(float unscaledDt);
    // A frame in two halves, for a host that must not hold a scene's build and its first
    // draw in one slice of time: BeginFrame counts the frame, brings in the scene asked for
    // and runs the Starts it brought, and says whether it built one; FinishFrame does the
    // rest of the same frame. Every begun frame is finished before the next begins.
    bool BeginFrame();
    void FinishFrame(float unscaledDt);
    // Brings every system's layout up to date. The frame does it before input dispatch
    // and before drawing; the input step again when the screen changes size.
    void RunLayout();

    Scene& activeScene() { return *activeScene_; }
    Scene& survivorScene() { return *survivors_; }
    // The scene new root objects go into: the one being built, else the active one.
    Scene& sceneForNewObjects() { return building_ ? *building_ : *activeScene_; }

    // Scene loading. An unknown name logs an error and changes nothing.
    void RequestSceneLoad(std::string name);
    int AddSceneLoadedListener(std::function<void(Scene&)> listener);
    void RemoveSceneLoadedListener(int id);

    void Destroy(SceneObject& obj, float delaySeconds = 0);
    void Destroy(Behaviour& behaviour);
    void DontDestroyOnLoad(SceneObject& obj);

    // Building: objects created while the count is positive wake up when it drops to 0.
    void BeginBuild();
    void EndBuild();

    // Every active root, the survivors last (they draw over the scene).
    template <class F>
    void ForEachRoot(F&& f) const;

    // Subsystems (input dispatch, animation, drawing) install themselves here.
    template <class T, class... Args>
    T& AddSystem(Args&&... args) {
        auto s = std::make_unique<T>(std::forward<Args>(args)...);
        T& ref = *s;
        systems_.push_back(std::move(s));
        return ref;
    }
    template <class T>
    T* GetSystem() const {
        for (auto& s : systems_)
            if (auto* t = dynamic_cast<T*>(s.get())) return t;
        return nullptr;
    }

    // Application events, sent to every behaviour on an active object, then to the
    // subsystems.
    void BroadcastFocus(bool hasFocus);
    void BroadcastPause(bool paused);
    void BroadcastQuit();
    void RequestQuit() { quitRequested_ = true; }
    bool quitRequested() const { return quitRequested_; }

    // Timed sequences and invokes (Behaviour forwards here).
    Scheduler& scheduler() { return scheduler_; }

    // Wakes, enables or disables the behaviours under `obj` to match their flags.
    void RefreshTree(SceneObject& obj);
    void Refresh(Behaviour& b);

    // Moves whenever the live behaviours or their hierarchy order may have changed: one
    // enabled or disabled, an object activated, created, reparented, reordered or
    // destroyed, a scene loaded. Systems that keep lists of behaviours in hierarchy
    // order rebuild them when it moved and otherwise reuse them.
    uint64_t structureVersion() const { return structureVersion_; }
    void MarkStructureChanged() { ++structureVersion_; }

private:
    struct DelayedDestroy;

    bool LoadPendingScene();  // true when it built one
    void UnloadScene(Scene& scene);
    void DestroyNow(SceneObject& obj);
    void CallOnDestroy(SceneObject& obj);
    void RunStarts();
    void RunFixedSteps();
    void CollectBehaviours();
    // Brings the per-callback lists up to date with the hierarchy.
    void UpdateCallbackLists();
    void RemoveDestroyed();

    std::unique_ptr<Scene> activeScene_;
    std::unique_ptr<Scene> survivors_;
    Scene* building_ = nullptr;
    int buildDepth_ = 0;
    std::vector<Ref<SceneObject>> pendingWake_;  // created while building; woken at the end
    std::string pendingScene_;

    std::vector<std::unique_ptr<EngineSystem>> systems_;
    std::vector<std::pair<int, std::function<void(Scene&)>>> sceneLoadedListeners_;
    int nextListenerId_ = 1;

    std::vector<DelayedDestroy> delayedDestroys_;
    std::vector<Ref<SceneObject>> destroyQueue_;
    std::vector<Ref<Behaviour>> behaviourQueue_;  // reused snapshot of the hierarchy
    // The live behaviours in hierarchy order, all of them and those whose class has each
    // per-frame callback; rebuilt only when the structure version moved.
    struct CallbackLists {
        std::vector<Ref<Behaviour>> all, update, lateUpdate, fixedUpdate;
        uint64_t version = 0;
    } callbackLists_;
    uint64_t structureVersion_ = 1;
    bool startsPending_ = false;  // a behaviour went live that has not started
    std::vector<Ref<Behaviour>> destroyBehaviourQueue_;

    double time_ = 0;  // scaled time in double, exposed as Time::time
    double fixedAccumulator_ = 0;
    bool quitRequested_ = false;
    // Declared after the systems: suspended sequences are freed before the systems go.
    Scheduler scheduler_{time_};
};

}  // namespace engine

#include "engine/core/Scene.h"
#include "engine/core/SceneObject.h"

namespace engine {
template <class F>
void Engine::ForEachRoot(F&& f) const {
    for (auto& r : activeScene_->roots_) f(*r);
    for (auto& r : survivors_->roots_) f(*r);
}
}  // namespace engine
