#pragma once
#include <functional>
#include <memory>
#include <optional>
#include <string>

#include "engine/core/RunState.h"
#include "platform/AdTypes.h"
#include "platform/BannerView.h"
#include "platform/FullScreenAd.h"
#include "platform/MainThreadQueue.h"

namespace platform {

// The primary mobile ads SDK as the game uses it. Callbacks may come on any thread of
// the SDK's; ExecuteInUpdate brings work back to the main thread.
class MobileAds {
public:
    using LoadCallback = std::function<void(std::shared_ptr<FullScreenAd> ad, std::optional<AdError> error)>;
    using AppStateHandler = std::function<void(AppState)>;

    MobileAds();
    virtual ~MobileAds();
    MobileAds(const MobileAds&) = delete;
    MobileAds& operator=(const MobileAds&) = delete;

    // The SDK the game talks to: the one installed (the game installs its house-ad network
    // where none is), or null.
    static std::shared_ptr<MobileAds> Current();
    // Installs an SDK (a scripted one in tests); empty: none.
    static void Use(std::shared_ptr<MobileAds> sdk);

    virtual void SetiOSAppPauseOnBackground(bool pause) = 0;
    virtual void SetRequestConfiguration(const RequestConfiguration& configuration) = 0;
    // Main thread. `done` is called once, on a thread of the SDK's.
    virtual void Initialize(std::function<void(const InitializationStatus&)> done) = 0;

    // The handler hears every move between background and foreground. Returns an id for
    // Unsubscribe.
    int SubscribeAppStateChanged(AppStateHandler handler);
    void UnsubscribeAppStateChanged(int id);

    // Runs `action` on the main thread in the next frame's update; safe from any thread.
    void ExecuteInUpdate(std::function<void()> action) { queue_.Post(std::move(action)); }

    virtual std::shared_ptr<BannerView> CreateBanner(const std::string& adUnitId, AdSize size, AdPosition position) = 0;
    virtual void LoadInterstitial(const std::string& adUnitId, const AdRequest& request, LoadCallback done) = 0;
    virtual void LoadRewarded(const std::string& adUnitId, const AdRequest& request, LoadCallback done) = 0;
    virtual void LoadRewardedInterstitial(const std::string& adUnitId, const AdRequest& request, LoadCallback done) = 0;
    virtual void LoadAppOpen(const std::string& adUnitId, ScreenOrientation orientation, const AdRequest& request,
                             LoadCallback done) = 0;
    // `closed` gets the error when the inspector could not open.
    virtual void OpenAdInspector(std::function<void(std::optional<AdError>)> closed) = 0;

protected:
    // Tells every app-state subscriber; safe from any thread.
    void RaiseAppStateChanged(AppState state);
    MainThreadQueue& queue() { return queue_; }

private:
    static void ResetRunState();
    static inline const engine::RunState runState{&ResetRunState};

    MainThreadQueue queue_{"MobileAdsEventExecutor"};
    std::mutex handlersMutex_;
    std::vector<std::pair<int, AppStateHandler>> appStateHandlers_;
    int nextHandlerId_ = 1;
};

}  // namespace platform
