/*
 * Carries actions from other threads to the main thread: Post appends under the lock, and the
 * pump's Update has RunPending swap the list out and run it in posting order.
 */
#include "platform/MainThreadQueue.h"

#include "engine/core/Engine.h"
#include "engine/core/SceneObject.h"
#include "engine/core/World.h"

using namespace engine;

namespace platform {

MainThreadQueue::MainThreadQueue(std::string pumpName) : pumpName_(std::move(pumpName)) {}

MainThreadQueue::~MainThreadQueue() {
    // Detaches the pump, whose null checks then turn later updates and focus changes into no-ops.
    if (MainThreadQueuePump* pump = pump_ ? pump_->GetComponent<MainThreadQueuePump>() : nullptr) pump->queue = nullptr;
}

void MainThreadQueue::Post(std::function<void()> action) {
    std::lock_guard lock(mutex_);
    pending_.push_back(std::move(action));
}

void MainThreadQueue::EnsurePump() {
    // With no current engine this does nothing, and a later call can still create the pump.
    if (pump_ || !Engine::HasCurrent()) return;
    SceneObject& obj = SceneObject::Create(pumpName_);
    obj.AddComponent<MainThreadQueuePump>().queue = this;
    World::DontDestroyOnLoad(obj);
    pump_ = obj;
}

void MainThreadQueue::RunPending() {
    {
        std::lock_guard lock(mutex_);
        running_.swap(pending_);
    }
    // Runs unlocked, so an action may itself call Post without deadlocking.
    for (auto& action : running_) action();
    running_.clear();
}

void MainThreadQueuePump::Update() {
    if (queue) queue->RunPending();
}

void MainThreadQueuePump::OnApplicationFocus(bool hasFocus) {
    if (queue && queue->onFocusChanged) queue->onFocusChanged(hasFocus);
}

}  // namespace platform
