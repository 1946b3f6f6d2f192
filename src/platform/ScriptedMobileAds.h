#pragma once
#include <atomic>
#include <deque>
#include <memory>
#include <mutex>
#include <optional>
#include <string>
#include <vector>

#include "platform/MobileAds.h"

namespace platform {

// The primary SDK as a test scripts it: every load waits until the test completes it
// (an ad, an error with a code, or neither), and every ad's events are raised by the
// test. Any of these may be called from any thread, as a real SDK's threads would.
class ScriptedMobileAds : public MobileAds {
public:
    class Ad : public FullScreenAd {
    public:
        explicit Ad(AdFormat format) : FullScreenAd(format) {}
        bool CanShowAd() const override { return !bShown && !bDestroyed; }
        void Show(std::function<void(const Reward&)> onReward) override;
        void Destroy() override { bDestroyed = true; }

        void Open();
        void Close();
        void EarnReward(double amount);
        void FailToShow(AdError error);
        void Impression();
        void Click();
        void Paid(AdValue value);

        std::atomic<bool> bShown = false;
        std::atomic<bool> bDestroyed = false;
        std::atomic<int> showCount = 0;

    private:
        std::mutex mutex_;
        std::function<void(const Reward&)> onReward_;
    };

    class Banner : public BannerView {
    public:
        Banner(std::string adUnitId, AdSize size, AdPosition position)
            : adUnitId(std::move(adUnitId)), size(size), position(position) {}
        void LoadAd(const AdRequest& request) override;
        void Destroy() override { bDestroyed = true; }

        void Loaded();
        void FailToLoad(AdError error);
        void Open();
        void Close();
        void Impression();
        void Click();
        void Paid(AdValue value);

        const std::string adUnitId;
        const AdSize size;
        const AdPosition position;
        std::atomic<bool> bDestroyed = false;
        std::atomic<int> loadCount = 0;
        std::vector<std::string> keywords;  // of the last request
    };

    struct Load {
        AdFormat format;
        std::string adUnitId;
        AdRequest request;
        ScreenOrientation orientation = ScreenOrientation::Portrait;
    };

    // What the game asked for.
    std::atomic<bool> bPauseOnBackground = false;
    std::optional<RequestConfiguration> configuration;
    std::atomic<int> initializeCalls = 0;
    std::atomic<int> inspectorCalls = 0;

    void SetiOSAppPauseOnBackground(bool pause) override { bPauseOnBackground = pause; }
    void SetRequestConfiguration(const RequestConfiguration& c) override { configuration = c; }
    void Initialize(std::function<void(const InitializationStatus&)> done) override;
    std::shared_ptr<BannerView> CreateBanner(const std::string& adUnitId, AdSize size, AdPosition position) override;
    void LoadInterstitial(const std::string& adUnitId, const AdRequest& request, LoadCallback done) override;
    void LoadRewarded(const std::string& adUnitId, const AdRequest& request, LoadCallback done) override;
    void LoadRewardedInterstitial(const std::string& adUnitId, const AdRequest& request, LoadCallback done) override;
    void LoadAppOpen(const std::string& adUnitId, ScreenOrientation orientation, const AdRequest& request,
                     LoadCallback done) override;
    void OpenAdInspector(std::function<void(std::optional<AdError>)> closed) override;

    // The test's side.
    void CompleteInitialization();
    // Answers the oldest waiting load of `format`: an ad, an error, or neither.
    std::shared_ptr<Ad> CompleteLoad(AdFormat format);
    void FailLoad(AdFormat format, AdError error);
    void CompleteLoadWithNothing(AdFormat format);
    int PendingLoads(AdFormat format) const;
    // Every load of `format` asked for so far, oldest first.
    std::vector<Load> Loads(AdFormat format) const;
    std::vector<std::shared_ptr<Banner>> Banners() const;
    void SetAppState(AppState state) { RaiseAppStateChanged(state); }
    void CloseInspector(std::optional<AdError> error);

private:
    struct Waiting {
        AdFormat format;
        LoadCallback done;
    };
    void Record(Load load, LoadCallback done);
    LoadCallback TakeWaiting(AdFormat format);

    mutable std::mutex mutex_;
    std::function<void(const InitializationStatus&)> initialized_;
    std::vector<Load> loads_;
    std::deque<Waiting> waiting_;
    std::vector<std::shared_ptr<Banner>> banners_;
    std::function<void(std::optional<AdError>)> inspectorClosed_;
};

}  // namespace platform
