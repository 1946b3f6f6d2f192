#pragma once
#include <functional>
#include <memory>
#include <string>

#include "engine/core/RunState.h"

namespace platform {

// The analytics and app platform's SDK as the game uses it: an asynchronous check of its
// dependencies at start-up, and the default app object that collects the platform's own
// events (the game sends none of its own).
class Analytics {
public:
    enum class DependencyStatus { Available, UnavailableMissing, UnavailableInvalid, UnavailableOther };
    static const char* Name(DependencyStatus status);

    class App {
    public:
        virtual ~App() = default;
        virtual std::string name() const = 0;
    };

    Analytics() = default;
    virtual ~Analytics() = default;
    Analytics(const Analytics&) = delete;
    Analytics& operator=(const Analytics&) = delete;

    // The SDK the game talks to: the one installed, else the demo store of JSON lines in
    // the settings store's folder.
    static std::shared_ptr<Analytics> Current();
    static void Use(std::shared_ptr<Analytics> sdk);

    // Checks and, where it can, fixes what the platform needs. `done` is called once, on
    // a worker thread of the SDK's.
    virtual void CheckAndFixDependenciesAsync(std::function<void(DependencyStatus)> done) = 0;
    // The default app object; safe from any thread. Null until the dependencies are
    // available.
    virtual std::shared_ptr<App> DefaultInstance() = 0;

private:
    static void ResetRunState();
    static inline const engine::RunState runState{&ResetRunState};
};

}  // namespace platform
