#pragma once
#include <mutex>

#include "platform/Analytics.h"

namespace platform {

// The analytics platform as a test scripts it: the check's result comes when the test
// completes it, on a thread of the test's own.
class ScriptedAnalytics : public Analytics {
public:
    class ScriptedApp : public App {
    public:
        std::string name() const override { return "[SCRIPTED]"; }
    };

    void CheckAndFixDependenciesAsync(std::function<void(DependencyStatus)> done) override;
    std::shared_ptr<App> DefaultInstance() override;

    int checks() const;
    // Delivers the result on a new thread and waits for it to finish.
    void CompleteOnWorker(DependencyStatus status);

private:
    mutable std::mutex mutex_;
    std::function<void(DependencyStatus)> done_;
    int checks_ = 0;
    std::shared_ptr<App> app_ = std::make_shared<ScriptedApp>();
};

}  // namespace platform
