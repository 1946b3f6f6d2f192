/*
 * Keeps one shared analytics object in a function-local static. Current builds a
 * JsonLinesAnalytics when none is installed, while Use and ResetRunState replace or drop the
 * pointer; callers already holding the old object keep it alive.
 */
#include "platform/Analytics.h"

#include <filesystem>

#include "engine/app/Settings.h"
#include "platform/JsonLinesAnalytics.h"

namespace platform {
namespace {
std::shared_ptr<Analytics>& Installed() {
    static std::shared_ptr<Analytics> sdk;
    return sdk;
}
}  // namespace

void Analytics::ResetRunState() { Installed().reset(); }

std::shared_ptr<Analytics> Analytics::Current() {
    auto& sdk = Installed();
    if (!sdk) {
        // Beside the settings store; nowhere when the store is memory only.
        const std::string store = engine::Settings::FilePath();
        // With an empty folder, the dependency check answers UnavailableMissing before it touches
        // the disk.
        sdk = std::make_shared<JsonLinesAnalytics>(store.empty() ? std::filesystem::path()
                                                                 : std::filesystem::path(store).parent_path());
    }
    return sdk;
}

// Passing null makes the next Current build the default again.
void Analytics::Use(std::shared_ptr<Analytics> sdk) { Installed() = std::move(sdk); }

const char* Analytics::Name(DependencyStatus status) {
    switch (status) {
        case DependencyStatus::Available: return "Available";
        case DependencyStatus::UnavailableMissing: return "UnavailableMissing";
        case DependencyStatus::UnavailableInvalid: return "UnavailableInvalid";
        // Leaves the switch for the final return, which also covers values outside the enum.
        case DependencyStatus::UnavailableOther: break;
    }
    return "UnavailableOther";
}

}  // namespace platform
