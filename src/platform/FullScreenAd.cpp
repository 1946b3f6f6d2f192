/*
 * Guards the ad's handlers with a mutex, handing out copies that later SetEvents calls cannot
 * alter.
 */
#include "platform/FullScreenAd.h"

namespace platform {

void FullScreenAd::SetEvents(Events events) {
    std::lock_guard lock(mutex_);
    events_ = std::move(events);
}

FullScreenAd::Events FullScreenAd::CurrentEvents() const {
    std::lock_guard lock(mutex_);
    return events_;
}

}  // namespace platform
