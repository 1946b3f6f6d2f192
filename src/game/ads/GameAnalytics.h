#pragma once
#include <memory>
#include <mutex>

#include "engine/core/Behaviour.h"
#include "platform/Analytics.h"

// Starts the analytics platform: its dependency check answers on a worker thread, where
// the answer is only stored (the default app object) or logged.
class GameAnalytics : public engine::Behaviour {
public:
    void Start() override;

    // The platform's default app object, once start-up succeeded; any thread.
    std::shared_ptr<platform::Analytics::App> app() const;

private:
    // Outlives the behaviour: the answer may come after the behaviour is gone.
    struct Slot {
        mutable std::mutex mutex;
        std::shared_ptr<platform::Analytics::App> app;
    };
    std::shared_ptr<Slot> slot_ = std::make_shared<Slot>();
};
