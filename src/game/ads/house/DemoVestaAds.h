#pragma once
#include "engine/core/Ref.h"
#include "platform/MainThreadQueue.h"
#include "platform/VestaAds.h"

namespace platform {

// The fallback network for play: every placement fills with a house ad, answered a
// frame later on the main thread. A rewarded placement (its name says "Rewarded")
// completes only when watched to the end; closed early it is skipped.
class DemoVestaAds : public VestaAds {
public:
    bool isInitialized() const override { return bInitialized_; }
    bool isSupported() const override { return true; }
    void Initialize(const std::string& gameId, bool testMode, std::weak_ptr<InitializationListener> listener) override;
    void Load(const std::string& placementId, std::weak_ptr<LoadListener> listener) override;
    void Show(const std::string& placementId, std::weak_ptr<ShowListener> listener) override;
    void BannerSetPosition(BannerPosition position) override { position_ = position; }
    void BannerShow(const std::string& placementId, BannerOptions options) override;
    void BannerHide() override;

private:
    MainThreadQueue queue_{"VestaAdsEventExecutor"};
    bool bInitialized_ = false;
    bool bShowing_ = false;
    int nextCreative_ = 1;  // starts on another game than the primary network
    BannerPosition position_ = BannerPosition::TOP_LEFT;
    engine::Ref<engine::SceneObject> banner_;
    BannerOptions bannerOptions_;
};

}  // namespace platform
