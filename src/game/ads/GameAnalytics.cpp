/*
 * Asks the analytics platform to check its dependencies and keeps the default app object once they
 * are available. The answer and the readers meet in a shared, mutex-guarded slot.
 */
#include "game/ads/GameAnalytics.h"

#include <string>

#include "engine/core/Log.h"

using platform::Analytics;

void GameAnalytics::Start() {
    std::shared_ptr<Analytics> sdk = Analytics::Current();
    std::weak_ptr<Analytics> weakSdk = sdk;
    // The callback holds the slot itself but only a weak pointer to the SDK, so a pending answer
    // does not keep the SDK alive.
    sdk->CheckAndFixDependenciesAsync([slot = slot_, weakSdk](Analytics::DependencyStatus status) {
        if (status != Analytics::DependencyStatus::Available) {
            engine::Log::Error(std::string("Could not resolve all analytics dependencies: ") + Analytics::Name(status));
            return;
        }
        std::shared_ptr<Analytics> sdk = weakSdk.lock();
        if (!sdk) return;
        std::shared_ptr<Analytics::App> app = sdk->DefaultInstance();
        std::lock_guard lock(slot->mutex);
        slot->app = std::move(app);
    });
}

std::shared_ptr<Analytics::App> GameAnalytics::app() const {
    std::lock_guard lock(slot_->mutex);
    return slot_->app;
}
