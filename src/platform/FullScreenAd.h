#pragma once
#include <functional>
#include <mutex>

#include "platform/AdTypes.h"

namespace platform {

enum class AdFormat { Interstitial, Rewarded, RewardedInterstitial, AppOpen };

// A loaded full-screen ad of the primary SDK. The SDK may raise its events on any
// thread; setting them is safe against that.
class FullScreenAd {
public:
    struct Events {
        std::function<void()> opened, closed, impression, clicked;
        std::function<void(const AdError&)> showFailed;
        std::function<void(const AdValue&)> paid;
    };

    explicit FullScreenAd(AdFormat format) : format_(format) {}
    virtual ~FullScreenAd() = default;
    FullScreenAd(const FullScreenAd&) = delete;
    FullScreenAd& operator=(const FullScreenAd&) = delete;

    AdFormat format() const { return format_; }
    void SetEvents(Events events);

    // True while the ad is loaded and not yet shown.
    virtual bool CanShowAd() const = 0;
    // Shows the ad; `onReward` (rewarded kinds only) is told when the reward is earned.
    virtual void Show(std::function<void(const Reward&)> onReward) = 0;
    virtual void Destroy() = 0;

protected:
    Events CurrentEvents() const;

private:
    const AdFormat format_;
    mutable std::mutex mutex_;
    Events events_;
};

}  // namespace platform
