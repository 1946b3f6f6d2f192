/*
 * Runs the frame and the life cycle of scene objects and their behaviours. BeginFrame builds a
 * requested scene and runs Starts; FinishFrame advances the clock, then goes through fixed steps,
 * input, updates, animation and drawing, and frees destroyed objects last. Waking, enabling and
 * disabling go through Refresh, which compares a behaviour's flags with its live state and calls
 * what is due. Such changes move the structure version, and the callback lists are rebuilt only
 * when it has moved. The lists hold Refs, so an object freed during a pass reads as null and is
 * skipped.
 */
#include "engine/core/Engine.h"

#include <algorithm>
#include <cassert>
#include <cstdlib>
#if defined(__GLIBC__)
#include <malloc.h>
#endif

#include "engine/core/Behaviour.h"
#include "engine/core/Log.h"
#include "engine/core/SceneRegistry.h"
#include "engine/core/Time.h"

namespace engine {
namespace {
Engine* current = nullptr;

// What a scene freed goes back to the system before the next one is built: the C library
// keeps freed heap pages for itself otherwise, and the process would keep the footprint of
// the largest scene it has shown instead of the one it shows. (The browser's module grows
// its memory only; there is nothing to give back.)
void ReturnFreedMemory() {
#if defined(__GLIBC__)
    malloc_trim(0);
#endif
}
}  // namespace

// A timed Destroy. `due` is on the scaled clock `time_`, and the Ref empties by itself if the
// target goes earlier.
struct Engine::DelayedDestroy {
    Ref<SceneObject> target;
    double due = 0;
};

Engine::Engine() {
    assert(!current && "one engine at a time");
    current = this;
    Time::Reset();
    activeScene_ = std::make_unique<Scene>("");
    survivors_ = std::make_unique<Scene>("DontDestroyOnLoad");
    behaviourQueue_.reserve(1024);
    for (auto* list : {&callbackLists_.all, &callbackLists_.update, &callbackLists_.lateUpdate, &callbackLists_.fixedUpdate})
        list->reserve(1024);
}

Engine::~Engine() {
    // Unloading runs OnDisable and OnDestroy, so `current` is cleared only afterwards: those
    // callbacks can still reach Engine::Current().
    UnloadScene(*activeScene_);
    UnloadScene(*survivors_);
    current = nullptr;
}

Engine& Engine::Current() {
    assert(current && "no engine is running");
    return *current;
}

bool Engine::HasCurrent() { return current != nullptr; }

// ---- the frame --------------------------------------------------------------------

void Engine::Tick(float unscaledDt) {
    BeginFrame();
    FinishFrame(unscaledDt);
}

bool Engine::BeginFrame() {
    // Counted before the load, so the Awake and Start calls of a new scene already see this
    // frame's number. The clock moves only in FinishFrame, so they still read the previous frame's
    // time.
    ++Time::frameCount;
    const bool bBuilt = LoadPendingScene();
    RunStarts();
    return bBuilt;
}

void Engine::FinishFrame(float unscaledDt) {
    Time::unscaledDeltaTime = unscaledDt;
    Time::deltaTime = unscaledDt * Time::timeScale;
    // Summed in double, because adding small deltas to a large float would lose them; Time::time
    // is only a rounded copy.
    time_ += Time::deltaTime;
    Time::time = static_cast<float>(time_);
    Time::unscaledTime += unscaledDt;

    RunFixedSteps();

    RunLayout();
    for (auto& s : systems_) s->OnInput();

    // The `started_` test in the pass below holds back a behaviour that went live after RunStarts:
    // its first Update comes in the next frame, after its Start.
    UpdateCallbackLists();
    for (auto& ref : callbackLists_.update)
        if (Behaviour* b = ref.Get(); b && b->live_ && b->started_) b->Update();

    scheduler_.Resume(Scheduler::Point::AfterUpdate);
    scheduler_.RunDueInvokes();

    for (auto& s : systems_) s->OnAnimate(Time::deltaTime);

    UpdateCallbackLists();
    for (auto& ref : callbackLists_.lateUpdate)
        if (Behaviour* b = ref.Get(); b && b->live_ && b->started_) b->LateUpdate();

    RunLayout();
    for (auto& s : systems_) s->OnRender();
    scheduler_.Resume(Scheduler::Point::EndOfFrame);

    // Nothing queued by Destroy is freed before this point, so objects destroyed during the frame
    // stay valid through its callbacks and drawing.
    RemoveDestroyed();
    scheduler_.RemoveFinished();
}

void Engine::RunLayout() {
    for (auto& s : systems_) s->OnLayout();
}

void Engine::RunStarts() {
    if (!startsPending_) return;
    // Cleared before the pass: a Start that brings further behaviours to life sets it again, and
    // those start in the next frame.
    startsPending_ = false;
    UpdateCallbackLists();
    for (auto& ref : callbackLists_.all) {
        Behaviour* b = ref.Get();
        if (b && b->live_ && !b->started_) {
            // Set before the call, so that a Start which disables and re-enables its own behaviour
            // does not ask for a second one.
            b->started_ = true;
            b->Start();
        }
    }
}

void Engine::RunFixedSteps() {
    fixedAccumulator_ += Time::deltaTime;
    const double step = Time::fixedDeltaTime;
    // A step of zero or less would keep the loop below from ending.
    if (step <= 0) return;
    const float frameDelta = Time::deltaTime;
    // Runs as many whole steps as the saved time holds and keeps the rest: with a step of 0.02, a
    // frame of 0.05 runs two and carries 0.01 over. The 1e-9 lets a sum that rounding left just
    // short of a step still count.
    while (fixedAccumulator_ + 1e-9 >= step) {
        fixedAccumulator_ -= step;
        // FixedUpdate and the fixed-step sequences read the step as their deltaTime; the frame's
        // own value is put back after the loop.
        Time::deltaTime = Time::fixedDeltaTime;
        UpdateCallbackLists();
        for (auto& ref : callbackLists_.fixedUpdate)
            if (Behaviour* b = ref.Get(); b && b->live_ && b->started_) b->FixedUpdate();
        scheduler_.Resume(Scheduler::Point::FixedStep);
    }
    Time::deltaTime = frameDelta;
}

void Engine::CollectBehaviours() {
    behaviourQueue_.clear();
    // Depth first in hierarchy order, skipping inactive branches.
    auto visit = [this](auto& self, SceneObject& o) -> void {
        if (!o.activeSelf_) return;
        for (auto& b : o.behaviours_)
            if (b->live_) behaviourQueue_.emplace_back(b.get());
        for (auto& child : o.transform_->children_) self(self, *child);
    };
    ForEachRoot([&](SceneObject& root) { visit(visit, root); });
}

void Engine::UpdateCallbackLists() {
    CallbackLists& lists = callbackLists_;
    // The lists begin at version 0 and the engine at 1, so the first call builds them.
    if (lists.version == structureVersion_) return;
    lists.version = structureVersion_;
    CollectBehaviours();
    lists.all.clear();
    lists.update.clear();
    lists.lateUpdate.clear();
    lists.fixedUpdate.clear();
    for (const Ref<Behaviour>& ref : behaviourQueue_) {
        const uint8_t callbacks = ref->frameCallbacks_;
        lists.all.push_back(ref);
        if (callbacks & Behaviour::kUpdate) lists.update.push_back(ref);
        if (callbacks & Behaviour::kLateUpdate) lists.lateUpdate.push_back(ref);
        if (callbacks & Behaviour::kFixedUpdate) lists.fixedUpdate.push_back(ref);
    }
}

// ---- scenes -------------------------------------------------------------------------

void Engine::RequestSceneLoad(std::string name) {
    // Checked before storing, so an unknown name leaves an earlier request standing. Of several
    // valid requests before the next frame, the last one wins.
    if (!SceneRegistry::Find(name)) {
        Log::Error("Scene '" + name + "' couldn't be loaded because it has not been added to the build settings");
        return;
    }
    pendingScene_ = std::move(name);
}

bool Engine::LoadPendingScene() {
    if (pendingScene_.empty()) return false;
    std::string name = std::move(pendingScene_);
    // A moved-from string has no guaranteed content, so it is emptied explicitly. This happens
    // before the builder runs, so a load requested during the build stays pending for the next
    // frame.
    pendingScene_.clear();
    const SceneRegistry::Builder* builder = SceneRegistry::Find(name);
    if (!builder) return false;

    // The old scene goes before the new one is built, so the two are not held in memory together.
    UnloadScene(*activeScene_);
    ReturnFreedMemory();
    activeScene_ = std::make_unique<Scene>(name);
    MarkStructureChanged();
    // Held open across the builder, so no Awake runs until every object of the scene exists.
    BeginBuild();
    building_ = activeScene_.get();
    (*builder)();
    building_ = nullptr;
    EndBuild();

    for (auto& s : systems_) s->OnSceneLoaded();
    // A listener may remove itself: walk a copy of the ids.
    auto listeners = sceneLoadedListeners_;
    for (auto& [id, fn] : listeners) fn(*activeScene_);
    return true;
}

void Engine::UnloadScene(Scene& scene) {
    // Callbacks run for the whole scene before the first root is freed, so an OnDestroy can still
    // reach other objects of the scene.
    for (auto& root : scene.roots_) CallOnDestroy(*root);
    scene.roots_.clear();
    MarkStructureChanged();
}

int Engine::AddSceneLoadedListener(std::function<void(Scene&)> listener) {
    int id = nextListenerId_++;
    sceneLoadedListeners_.emplace_back(id, std::move(listener));
    return id;
}

void Engine::RemoveSceneLoadedListener(int id) {
    std::erase_if(sceneLoadedListeners_, [id](auto& e) { return e.first == id; });
}

void Engine::DontDestroyOnLoad(SceneObject& obj) {
    // Only roots belong to a scene's list, so passing a child moves its whole tree.
    Transform* root = obj.transform().root();
    SceneObject& r = root->gameObject();
    Scene* from = r.scene_;
    if (!from || from == survivors_.get()) return;
    auto it = std::find_if(from->roots_.begin(), from->roots_.end(), [&](auto& p) { return p.get() == &r; });
    if (it == from->roots_.end()) return;
    survivors_->roots_.push_back(std::move(*it));
    from->roots_.erase(it);
    r.scene_ = survivors_.get();
    MarkStructureChanged();
}

// ---- waking and sleeping ------------------------------------------------------------

void Engine::BeginBuild() { ++buildDepth_; }

void Engine::EndBuild() {
    // Builds nest; only the outermost end wakes the objects.
    if (--buildDepth_ > 0) return;
    // Wake in creation order; waking may create more objects, which join the list.
    for (size_t i = 0; i < pendingWake_.size(); ++i)
        if (SceneObject* o = pendingWake_[i].Get())
            for (size_t k = 0; k < o->behaviours_.size(); ++k) Refresh(*o->behaviours_[k]);
    pendingWake_.clear();
}

void Engine::RefreshTree(SceneObject& obj) {
    // Ends both loops if a callback frees `obj` along the way.
    Ref<SceneObject> guard(obj);
    for (size_t k = 0; guard && k < obj.behaviours_.size(); ++k) Refresh(*obj.behaviours_[k]);
    for (size_t i = 0; guard && i < obj.transform_->children_.size(); ++i) RefreshTree(*obj.transform_->children_[i]);
}

// Awake needs only an active object, so a disabled behaviour gets it too; OnEnable also needs
// `enabled_`. Calling this when nothing changed does nothing, so repeated calls are harmless.
void Engine::Refresh(Behaviour& b) {
    if (b.destroyed_) return;
    SceneObject& o = *b.owner_;
    if (buildDepth_ > 0) {
        // Queued once per behaviour, so an object may appear several times; the later visits find
        // its state already matched.
        pendingWake_.emplace_back(&o);
        return;
    }
    Ref<Behaviour> guard(b);
    bool active = o.activeInHierarchy() && !o.destroyed_;
    if (active && !b.awoken_) {
        // The flags here and below are set before their callbacks, so a nested Refresh from inside
        // one does not call it again.
        b.awoken_ = true;
        b.Awake();
        if (!guard) return;
        // Awake may have deactivated or destroyed the object, so the answer is worked out again.
        active = o.activeInHierarchy() && !o.destroyed_;
    }
    bool shouldLive = active && b.enabled_;
    if (shouldLive && !b.live_) {
        b.live_ = true;
        MarkStructureChanged();
        if (!b.started_) startsPending_ = true;
        b.OnEnable();
    } else if (!shouldLive && b.live_) {
        b.live_ = false;
        MarkStructureChanged();
        b.OnDisable();
    }
    // Tests `active`, not `shouldLive`: disabling just the behaviour leaves its sequences and
    // invokes alone.
    if (!active && guard) {
        scheduler_.StopAll(b);
    }
}

// ---- destroying ---------------------------------------------------------------------

void Engine::Destroy(SceneObject& obj, float delaySeconds) {
    if (delaySeconds > 0) {
        // With `time_` at 10 and a delay of 2 this is due at 12. The object is not marked
        // destroyed until then.
        delayedDestroys_.push_back({Ref<SceneObject>(obj), time_ + delaySeconds});
        return;
    }
    if (obj.destroyed_) return;
    // Keeps the object from being queued twice and makes Refresh treat it as inactive.
    obj.destroyed_ = true;
    destroyQueue_.emplace_back(obj);
}

void Engine::Destroy(Behaviour& behaviour) { destroyBehaviourQueue_.emplace_back(behaviour); }

void Engine::CallOnDestroy(SceneObject& obj) {
    obj.destroyed_ = true;
    // Children hear of it before their parent's own behaviours do.
    for (size_t i = 0; i < obj.transform_->children_.size(); ++i) CallOnDestroy(*obj.transform_->children_[i]);
    for (size_t k = 0; k < obj.behaviours_.size(); ++k) {
        Behaviour& b = *obj.behaviours_[k];
        if (b.destroyed_) continue;
        if (b.live_) {
            b.live_ = false;
            b.OnDisable();
        }
        b.destroyed_ = true;
        // A behaviour that never woke gets no OnDestroy.
        if (b.awoken_) b.OnDestroy();
    }
}

void Engine::DestroyNow(SceneObject& obj) {
    CallOnDestroy(obj);
    MarkStructureChanged();
    Transform* parent = obj.transform_->parent_;
    auto& list = parent ? parent->children_ : obj.scene_->roots_;
    auto it = std::find_if(list.begin(), list.end(), [&](auto& p) { return p.get() == &obj; });
    if (it != list.end()) {
        // Taken out of the list first, so the list is already consistent when the object's
        // destructor runs at the end of this block.
        std::unique_ptr<SceneObject> doomed = std::move(*it);
        list.erase(it);
    }
}

void Engine::RemoveDestroyed() {
    for (auto& d : delayedDestroys_) {
        if (d.target && Scheduler::Reached(time_, d.due)) {
            // Lands in `destroyQueue_`, which is walked further down, so the object goes in this
            // same call.
            Destroy(*d.target);
            d.target.Reset();
        }
    }
    std::erase_if(delayedDestroys_, [](const DelayedDestroy& d) { return !d.target; });

    for (size_t i = 0; i < destroyBehaviourQueue_.size(); ++i) {
        Behaviour* b = destroyBehaviourQueue_[i].Get();
        // Empty when the behaviour was queued twice or went with its object.
        if (!b) continue;
        if (b->live_) {
            b->live_ = false;
            b->OnDisable();
        }
        if (!b->destroyed_ && b->awoken_) {
            b->destroyed_ = true;
            b->OnDestroy();
        }
        // Fetched before the erase, which frees `b`.
        SceneObject& owner = *b->owner_;
        std::erase_if(owner.behaviours_, [b](auto& p) { return p.get() == b; });
        owner.ForgetLookups();
        MarkStructureChanged();
    }
    destroyBehaviourQueue_.clear();

    // OnDestroy may destroy more: the queue can grow while we walk it.
    for (size_t i = 0; i < destroyQueue_.size(); ++i)
        if (SceneObject* o = destroyQueue_[i].Get()) DestroyNow(*o);
    destroyQueue_.clear();
}

// ---- application events -------------------------------------------------------------

void Engine::BroadcastFocus(bool hasFocus) {
    // Shares `behaviourQueue_` with UpdateCallbackLists, which copies what it needs at once and so
    // does not mind the overwrite.
    CollectBehaviours();
    for (auto& ref : behaviourQueue_)
        if (Behaviour* b = ref.Get(); b && b->live_) b->OnApplicationFocus(hasFocus);
    for (auto& s : systems_) s->OnApplicationFocus(hasFocus);
}

void Engine::BroadcastPause(bool paused) {
    CollectBehaviours();
    for (auto& ref : behaviourQueue_)
        if (Behaviour* b = ref.Get(); b && b->live_) b->OnApplicationPause(paused);
    for (auto& s : systems_) s->OnApplicationPause(paused);
}

void Engine::BroadcastQuit() {
    CollectBehaviours();
    for (auto& ref : behaviourQueue_)
        if (Behaviour* b = ref.Get(); b && b->live_) b->OnApplicationQuit();
}

}  // namespace engine
