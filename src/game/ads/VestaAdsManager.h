#pragma once
#include <functional>
#include <memory>
#include <string>

#include "engine/core/Behaviour.h"
#include "engine/core/Ref.h"
#include "engine/core/RunState.h"
#include "platform/VestaAds.h"

// The fallback ad network, on the same "Ad_Manager" as the primary controller. It
// initialises the network and loads one interstitial and one rewarded video when it is
// created; the primary controller asks it for an interstitial when it has none ready.
class VestaAdsManager : public engine::Behaviour {
public:
    using BannerPosition = platform::VestaAds::BannerPosition;

    std::string _androidGameId;
    std::string _iOSGameId;
    std::string _androidAdUnitId = "Interstitial_Android";
    std::string _iOsAdUnitId = "Interstitial_iOS";
    std::string _androidRewardedAdUnitId = "Rewarded_Android";
    std::string _iOsRewardedAdUnitId = "Rewarded_iOS";
    std::string _androidBannerAdUnitId = "Banner_Android";
    std::string _iOSBannerAdUnitId = "Banner_iOS";
    bool _testMode = true;
    BannerPosition BannerPos = BannerPosition::TOP_LEFT;
    std::string _gameId;
    std::string _interstitialAdUnitId;
    std::string _rewardedAdUnitId;
    std::string _bannerAdUnitId;
    std::function<void()> reward;

    // The manager; the first one among the loaded objects when none has claimed it yet.
    static VestaAdsManager* Instance();

    VestaAdsManager();
    ~VestaAdsManager() override;
    void Awake() override;

    void InitializeAds();
    void LoadInterstitialAd();
    void LoadRewardedAd();
    void LoadBannerAd();
    void ShowInterstitialAd();
    void ShowRewardedAd(std::function<void()> RewardGet);
    void ShowBannerAd();
    void HideBannerAd();

    // What the network tells the manager.
    void OnInitializationComplete();
    void OnInitializationFailed(platform::VestaAds::InitializationError error, const std::string& message);
    void OnVestaAdsAdLoaded(const std::string& adUnitId);
    void OnVestaAdsFailedToLoad(const std::string& adUnitId, platform::VestaAds::LoadError error,
                                const std::string& message);
    void OnVestaAdsShowFailure(const std::string& adUnitId, platform::VestaAds::ShowError error,
                               const std::string& message);
    void OnVestaAdsShowStart(const std::string& placementId);
    void OnVestaAdsShowClick(const std::string& placementId);
    void OnVestaAdsShowComplete(const std::string& adUnitId, platform::VestaAds::ShowCompletionState completionState);
    void OnBannerClicked() {}
    void OnBannerShown() {}
    void OnBannerHidden() {}

private:
    class Listener;

    static void ResetRunState() { _instance.Reset(); }
    static inline const engine::RunState runState{&ResetRunState};
    static inline engine::Ref<VestaAdsManager> _instance;

    static bool IsIPhone();

    std::shared_ptr<platform::VestaAds> sdk_;
    // The network holds it weakly: once the manager is gone it hears nothing.
    std::shared_ptr<Listener> listener_;
};
