/*
 * Keeps one pending dependency-check callback under a mutex until a test completes it from a
 * worker thread.
 */
#include "platform/ScriptedAnalytics.h"

#include <thread>
#include <utility>

namespace platform {

void ScriptedAnalytics::CheckAndFixDependenciesAsync(std::function<void(DependencyStatus)> done) {
    std::lock_guard lock(mutex_);
    done_ = std::move(done);
    ++checks_;
}

std::shared_ptr<Analytics::App> ScriptedAnalytics::DefaultInstance() {
    std::lock_guard lock(mutex_);
    return app_;
}

int ScriptedAnalytics::checks() const {
    std::lock_guard lock(mutex_);
    return checks_;
}

void ScriptedAnalytics::CompleteOnWorker(DependencyStatus status) {
    std::function<void(DependencyStatus)> done;
    {
        std::lock_guard lock(mutex_);
        // Taken out under the lock but called after it is released, so the callback may call back
        // into this object without deadlock.
        done = std::exchange(done_, nullptr);
    }
    if (!done) return;
    std::thread worker([&] { done(status); });
    worker.join();
}

}  // namespace platform
