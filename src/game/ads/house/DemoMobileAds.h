#pragma once
#include "platform/MobileAds.h"

namespace platform {

// The primary SDK for play: no network; every request fills, a frame later, with a
// house ad of the studio's own games, shown full-screen (HouseAdScreen) or as a strip at
// the top (HouseAdBanner).
class DemoMobileAds : public MobileAds {
public:
    void SetiOSAppPauseOnBackground(bool) override {}
    void SetRequestConfiguration(const RequestConfiguration&) override {}
    void Initialize(std::function<void(const InitializationStatus&)> done) override;
    std::shared_ptr<BannerView> CreateBanner(const std::string& adUnitId, AdSize size, AdPosition position) override;
    void LoadInterstitial(const std::string& adUnitId, const AdRequest& request, LoadCallback done) override;
    void LoadRewarded(const std::string& adUnitId, const AdRequest& request, LoadCallback done) override;
    void LoadRewardedInterstitial(const std::string& adUnitId, const AdRequest& request, LoadCallback done) override;
    void LoadAppOpen(const std::string& adUnitId, ScreenOrientation orientation, const AdRequest& request,
                     LoadCallback done) override;
    void OpenAdInspector(std::function<void(std::optional<AdError>)> closed) override;

    // What a demo impression pays, in millionths of a dollar.
    static constexpr int64_t kImpressionValue = 1500;

private:
    void Fill(AdFormat format, LoadCallback done);
    int nextCreative_ = 0;
};

}  // namespace platform
