#pragma once
#include <functional>
#include <memory>
#include <mutex>
#include <string>
#include <vector>

#include "engine/core/Behaviour.h"
#include "engine/core/Ref.h"

namespace platform {

// Actions that an SDK's own threads hand to the game, run on the main thread in the
// next frame's update. Post is safe from any thread; the queue is drained by a
// surviving scene object that the SDK creates on the main thread (Pump).
class MainThreadQueue {
public:
    explicit MainThreadQueue(std::string pumpName);
    ~MainThreadQueue();
    MainThreadQueue(const MainThreadQueue&) = delete;
    MainThreadQueue& operator=(const MainThreadQueue&) = delete;

    void Post(std::function<void()> action);
    // Main thread: makes sure the object that drains the queue exists.
    void EnsurePump();
    // Main thread: runs what was posted before this call; what these actions post waits
    // for the next frame.
    void RunPending();

    // Main thread: the app's focus as the operating system reports it; an SDK that follows
    // the app's state listens here.
    std::function<void(bool hasFocus)> onFocusChanged;

private:
    std::string pumpName_;
    std::mutex mutex_;
    std::vector<std::function<void()>> pending_;
    std::vector<std::function<void()>> running_;
    engine::Ref<engine::SceneObject> pump_;
};

// The behaviour on the queue's surviving object.
class MainThreadQueuePump : public engine::Behaviour {
public:
    MainThreadQueue* queue = nullptr;  // the queue outlives its pump (it is the SDK's)

    void Update() override;
    void OnApplicationFocus(bool hasFocus) override;
};

}  // namespace platform
