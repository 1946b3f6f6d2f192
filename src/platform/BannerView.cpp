/*
 * Guards the banner's handlers with a mutex; CurrentEvents returns a copy, usable after unlocking.
 */
#include "platform/BannerView.h"

namespace platform {

void BannerView::SetEvents(Events events) {
    std::lock_guard lock(mutex_);
    events_ = std::move(events);
}

BannerView::Events BannerView::CurrentEvents() const {
    std::lock_guard lock(mutex_);
    return events_;
}

}  // namespace platform
