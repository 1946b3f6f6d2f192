#pragma once
#include <functional>
#include <mutex>

#include "platform/AdTypes.h"

namespace platform {

// A banner of the primary SDK; it shows itself once loaded. Events may be raised on any
// thread; setting them is safe against that.
class BannerView {
public:
    struct Events {
        std::function<void()> loaded, impression, clicked, opened, closed;
        std::function<void(const AdError&)> loadFailed;
        std::function<void(const AdValue&)> paid;
    };

    virtual ~BannerView() = default;
    BannerView() = default;
    BannerView(const BannerView&) = delete;
    BannerView& operator=(const BannerView&) = delete;

    void SetEvents(Events events);
    virtual void LoadAd(const AdRequest& request) = 0;
    virtual void Destroy() = 0;

protected:
    Events CurrentEvents() const;

private:
    mutable std::mutex mutex_;
    Events events_;
};

}  // namespace platform
