/*
 * Holds the installed ads SDK and passes app state changes to its subscribers. Focus changes
 * travel from the queue's pump through onFocusChanged to RaiseAppStateChanged, which calls the
 * handlers in subscription order.
 */
#include "platform/MobileAds.h"

namespace platform {
namespace {
std::shared_ptr<MobileAds>& Installed() {
    static std::shared_ptr<MobileAds> sdk;
    return sdk;
}
}  // namespace

MobileAds::MobileAds() {
    // The operating system's word on the app's state, as the engine hears it.
    queue_.onFocusChanged = [this](bool hasFocus) {
        RaiseAppStateChanged(hasFocus ? AppState::Foreground : AppState::Background);
    };
}

MobileAds::~MobileAds() = default;

void MobileAds::ResetRunState() { Installed().reset(); }

std::shared_ptr<MobileAds> MobileAds::Current() { return Installed(); }

void MobileAds::Use(std::shared_ptr<MobileAds> sdk) { Installed() = std::move(sdk); }

int MobileAds::SubscribeAppStateChanged(AppStateHandler handler) {
    // The pump is what delivers focus changes, so it must exist for the handler to hear of them.
    queue_.EnsurePump();
    std::lock_guard lock(handlersMutex_);
    appStateHandlers_.emplace_back(nextHandlerId_, std::move(handler));
    // The counter only moves forward, so unsubscribing does not free an id for reuse.
    return nextHandlerId_++;
}

void MobileAds::UnsubscribeAppStateChanged(int id) {
    std::lock_guard lock(handlersMutex_);
    std::erase_if(appStateHandlers_, [id](const auto& entry) { return entry.first == id; });
}

void MobileAds::RaiseAppStateChanged(AppState state) {
    std::vector<AppStateHandler> handlers;
    {
        // Copying under the lock and calling after it lets a handler subscribe or unsubscribe
        // without deadlock; one removed meanwhile is still called this time.
        std::lock_guard lock(handlersMutex_);
        for (const auto& entry : appStateHandlers_) handlers.push_back(entry.second);
    }
    for (const auto& handler : handlers) handler(state);
}

}  // namespace platform
