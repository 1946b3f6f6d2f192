/*
 * Answers ad requests with house ads instead of a network. Replies to loads, initialisation and
 * the inspector are posted to the main-thread queue rather than given inside the call. A loaded
 * full-screen ad is handed to the caller, and its Show opens a HouseAdScreen whose callbacks
 * become the ad's events. A banner puts up its strip when its queued load runs. Both kinds draw on
 * one creative counter, so successive ads advertise different games.
 */
#include "game/ads/house/DemoMobileAds.h"

#include "engine/core/SceneObject.h"
#include "engine/core/World.h"
#include "game/ads/house/HouseAdBanner.h"
#include "game/ads/house/HouseAdScreen.h"

using namespace engine;

namespace platform {
namespace {

// 1500 millionths is 0.0015 dollars per impression.
const AdValue kPaid{"USD", DemoMobileAds::kImpressionValue};

class DemoAd : public FullScreenAd {
public:
    DemoAd(AdFormat format, int creative) : FullScreenAd(format), creative_(creative) {}

    // An ad object is good for one showing: bShown_ is not cleared again, so the next showing
    // needs a new load.
    bool CanShowAd() const override { return !bShown_ && !bDestroyed_; }
    // Bars later Show calls only; a screen that is already up stays until it is closed.
    void Destroy() override { bDestroyed_ = true; }

    void Show(std::function<void(const Reward&)> onReward) override {
        if (!CanShowAd()) {
            if (auto e = CurrentEvents().showFailed) e(AdError{1, "The ad was already shown."});
            return;
        }
        bShown_ = true;
        // Both rewarded formats get the screen with a reward; an app-open ad falls to the
        // interstitial one.
        const bool bRewarded = format() == AdFormat::Rewarded || format() == AdFormat::RewardedInterstitial;
        // The screen keeps the ad alive while it is up; the events are looked up when they
        // happen, as the game may resubscribe meanwhile.
        auto self = std::static_pointer_cast<DemoAd>(self_.lock());
        HouseAdScreen::Callbacks callbacks;
        callbacks.opened = [self] { self->Raise(&Events::opened); };
        callbacks.impression = [self] {
            self->Raise(&Events::impression);
            if (auto e = self->CurrentEvents().paid) e(kPaid);
        };
        callbacks.clicked = [self] { self->Raise(&Events::clicked); };
        // The screen calls this when its time is up, while it is still open, so the reward comes
        // before the closed event.
        if (bRewarded) callbacks.rewarded = [onReward] {
            if (onReward) onReward(Reward{"unlock", 1});
        };
        callbacks.closed = [self](bool) { self->Raise(&Events::closed); };
        HouseAdScreen::Show(bRewarded ? HouseAdScreen::Kind::Rewarded : HouseAdScreen::Kind::Interstitial, creative_,
                            std::move(callbacks));
    }

    // The handler is copied before it is called, so it may replace the ad's events while it runs.
    void Raise(std::function<void()> Events::*event) {
        if (auto e = CurrentEvents().*event) e();
    }

    // Weak, as a strong pointer to itself would keep the ad alive for ever. Fill sets it before
    // handing the ad out, since Show locks it.
    std::weak_ptr<FullScreenAd> self_;

private:
    const int creative_;
    bool bShown_ = false;
    bool bDestroyed_ = false;
};

class DemoBanner : public BannerView {
public:
    DemoBanner(MainThreadQueue& queue, int creative) : queue_(queue), creative_(creative) {}
    // The strip outlives scene changes, so it has to be removed together with its banner.
    ~DemoBanner() override { Hide(); }

    void LoadAd(const AdRequest&) override {
        bDestroyed_ = false;
        std::weak_ptr<DemoBanner> weak = self_;
        // If the banner is released before the queue runs, the weak pointer is empty and nothing
        // appears.
        queue_.Post([weak] {
            if (auto banner = weak.lock()) banner->Appear();
        });
    }
    void Destroy() override {
        // The flag stops a load still in the queue: after LoadAd and then Destroy, Appear returns
        // at once.
        bDestroyed_ = true;
        Hide();
    }

    std::weak_ptr<DemoBanner> self_;

private:
    void Appear() {
        if (bDestroyed_) return;
        // A repeated load replaces the strip instead of stacking a second one on it.
        Hide();
        std::weak_ptr<DemoBanner> weak = self_;
        strip_ = HouseAdBanner::Show(creative_, [weak] {
                     if (auto banner = weak.lock())
                         if (auto e = banner->CurrentEvents().clicked) e();
                 }).gameObject();
        // One copy serves all three calls, so a loaded handler that resubscribes does not change
        // who hears the impression and the payment.
        Events events = CurrentEvents();
        if (events.loaded) events.loaded();
        if (events.impression) events.impression();
        if (events.paid) events.paid(kPaid);
    }
    void Hide() {
        if (strip_) World::Destroy(*strip_);
        strip_.Reset();
    }

    MainThreadQueue& queue_;
    const int creative_;
    bool bDestroyed_ = false;
    Ref<SceneObject> strip_;
};

}  // namespace

void DemoMobileAds::Initialize(std::function<void(const InitializationStatus&)> done) {
    queue().EnsurePump();
    queue().Post([done = std::move(done)] { done(InitializationStatus{}); });
}

std::shared_ptr<BannerView> DemoMobileAds::CreateBanner(const std::string&, AdSize, AdPosition) {
    queue().EnsurePump();
    auto banner = std::make_shared<DemoBanner>(queue(), nextCreative_++);
    // Must be set before LoadAd, which reaches the banner through this pointer.
    banner->self_ = banner;
    return banner;
}

// The queued callback holds the ad until it is delivered; after that the receiver has to keep it.
// An empty error means the load succeeded.
void DemoMobileAds::Fill(AdFormat format, LoadCallback done) {
    queue().EnsurePump();
    auto ad = std::make_shared<DemoAd>(format, nextCreative_++);
    ad->self_ = ad;
    queue().Post([ad, done = std::move(done)] { done(ad, std::nullopt); });
}

void DemoMobileAds::LoadInterstitial(const std::string&, const AdRequest&, LoadCallback done) {
    Fill(AdFormat::Interstitial, std::move(done));
}
void DemoMobileAds::LoadRewarded(const std::string&, const AdRequest&, LoadCallback done) {
    Fill(AdFormat::Rewarded, std::move(done));
}
void DemoMobileAds::LoadRewardedInterstitial(const std::string&, const AdRequest&, LoadCallback done) {
    Fill(AdFormat::RewardedInterstitial, std::move(done));
}
void DemoMobileAds::LoadAppOpen(const std::string&, ScreenOrientation, const AdRequest&, LoadCallback done) {
    Fill(AdFormat::AppOpen, std::move(done));
}

void DemoMobileAds::OpenAdInspector(std::function<void(std::optional<AdError>)> closed) {
    queue().Post([closed = std::move(closed)] {
        if (closed) closed(AdError{3, "The demo network has no ad inspector."});
    });
}

}  // namespace platform
