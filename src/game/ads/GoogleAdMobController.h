#pragma once
#include <chrono>
#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <thread>
#include <vector>

#include "engine/core/Behaviour.h"
#include "engine/core/Ref.h"
#include "engine/core/RunState.h"
#include "engine/ui/UiEvent.h"
#include "platform/AdTypes.h"

namespace platform {
class BannerView;
class FullScreenAd;
class MobileAds;
}  // namespace platform

// The one place where the game talks to the primary ads SDK. It sits on the privacy
// notice's "Ad_Manager" and survives every scene load. At start it initialises the SDK
// and preloads an interstitial, a rewarded video, a rewarded interstitial and an app-open
// ad; on request it loads banners, shows interstitials (the fallback network's when none
// is ready) and rewarded videos, whose reward it hands back to the salon menu that asked.
// Whatever the SDK reports, on whatever thread, reaches the game on the main thread.
class GoogleAdMobController : public engine::Behaviour {
public:
    using Clock = std::chrono::system_clock;

    static inline engine::Ref<GoogleAdMobController> instance;

    bool bVideoInk = false;
    bool bVideoTattoo = false;
    Clock::duration APPOPEN_TIMEOUT;
    Clock::time_point appOpenExpireTime{};
    std::shared_ptr<platform::FullScreenAd> appOpenAd;
    std::shared_ptr<platform::BannerView> bannerView;
    std::shared_ptr<platform::FullScreenAd> interstitialAd;
    std::shared_ptr<platform::FullScreenAd> rewardedAd;
    std::shared_ptr<platform::FullScreenAd> rewardedInterstitialAd;
    std::vector<std::string> BannerAppId;
    std::vector<std::string> InterAppId;
    std::vector<std::string> RewardAppId;
    engine::UiEvent OnAdLoadedEvent, OnAdFailedToLoadEvent, OnAdOpeningEvent, OnAdClosedEvent;
    int banneridcount = 0;
    int interidcount = 0;
    int rewardcount = 0;
    std::string testDeviceId;  // this studio's test phone

    static constexpr const char* kRewardedInterstitialId = "ca-app-pub-3940256099942544/5354046379";
    static constexpr const char* kAppOpenId = "ca-app-pub-3940256099942544/3419835294";
    static constexpr const char* kRequestKeyword = "vesta-admob-sample";
    static constexpr const char* kSalonScene = "TattooSalon";
    static constexpr const char* kDecorationsMenuPath = "Canvas/Menus/TattooButtonsHolder";
    static constexpr const char* kInkMenuPath = "Canvas/Menus/InkButtonsHolder";

    GoogleAdMobController();
    void Awake() override;
    void Start() override;
    void OnDestroy() override;

    void RequestBannerAd();
    void DestroyBannerAd();

    void RequestAndLoadInterstitialAd();
    bool InterAvailable();
    void ShowInterstitialAd();
    void DestroyInterstitialAd();

    void RequestAndLoadRewardedAd();
    bool RewardAvailable();
    void ShowRewardedAd();
    void ShowRewardedTattoo();
    // A rewarded video is over the game, from its show until it closes.
    bool RewardedVideoUp() const { return bRewardedUp_; }

    void RequestAndLoadRewardedInterstitialAd();
    void ShowRewardedInterstitialAd();

    void RequestAndLoadAppOpenAd();
    bool IsAppOpenAdAvailable() const;
    void ShowAppOpenAd();
    void DestroyAppOpenAd();
    void OnAppStateChanged(platform::AppState state);

    void OpenAdInspector();
    void LoadUmpScene();

    // The wall clock the app-open ad's freshness is measured on; tests set their own.
    static void SetClockForTests(std::function<Clock::time_point()> now) { clockForTests_ = std::move(now); }

private:
    static void ResetRunState();
    static inline const engine::RunState runState{&ResetRunState};
    static inline std::function<Clock::time_point()> clockForTests_;
    static Clock::time_point Now();

    engine::Routine OnInitSuccess();
    platform::AdRequest NewRequest() const;
    // Made on the main thread and handed to the SDK's callbacks: runs an action on this
    // controller now when called on the main thread, else in the next frame's update;
    // a controller that is gone by then is left alone. It never touches the controller
    // off the main thread.
    struct MainThreadHop {
        engine::Ref<GoogleAdMobController> self;
        std::weak_ptr<platform::MobileAds> sdk;  // the SDK holds this hop: no cycle
        std::thread::id mainThread;
        void operator()(std::function<void(GoogleAdMobController&)> action) const;
    };
    MainThreadHop Hop();
    // Logs the state and queues the app-open check for the next frame; any thread.
    static void AppStateChanged(const MainThreadHop& hop, platform::AppState state);
    // Whether the list has an id to use; an empty list is reported once and the format
    // is left out.
    bool HasIds(const std::vector<std::string>& ids, const char* format, bool& bReported);
    void SubscribeFullScreenEvents(platform::FullScreenAd& ad, int format);
    // Sends `message` to the salon menu that asked for the rewarded video, as the reward
    // is handed back; the flags stay.
    void TellAsker(const char* message) const;
    // The rewarded video closed or failed to show; a video that did not pay tells its asker.
    void RewardedVideoGone(const char* unpaidMessage);

    std::shared_ptr<platform::MobileAds> sdk_;
    std::thread::id mainThread_;
    int appStateSubscription_ = 0;
    bool bBannerIdsReported_ = false, bInterIdsReported_ = false, bRewardIdsReported_ = false;
    bool bRewardedUp_ = false, bRewardEarned_ = false;
};
