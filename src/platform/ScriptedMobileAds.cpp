/*
 * Stands in for the ads SDK by storing what the game hands over and answering when a test says so.
 * A load request goes through Record into two lists: a history that keeps growing, and a queue of
 * unanswered callbacks that TakeWaiting shortens as loads are completed or failed. One mutex
 * guards these lists and the stored callbacks, and it is released before a callback runs, so a
 * callback may start the next load at once.
 */
#include "platform/ScriptedMobileAds.h"

#include <utility>

namespace platform {

// ---- ads -----------------------------------------------------------------------------

void ScriptedMobileAds::Ad::Show(std::function<void(const Reward&)> onReward) {
    bShown = true;
    ++showCount;
    std::lock_guard lock(mutex_);
    onReward_ = std::move(onReward);
}

void ScriptedMobileAds::Ad::Open() {
    // The handler is held in a local of its own during the call, so a handler that replaces the
    // ad's events does not destroy itself while running.
    if (auto e = CurrentEvents().opened) e();
}
void ScriptedMobileAds::Ad::Close() {
    if (auto e = CurrentEvents().closed) e();
}
void ScriptedMobileAds::Ad::Impression() {
    if (auto e = CurrentEvents().impression) e();
}
void ScriptedMobileAds::Ad::Click() {
    if (auto e = CurrentEvents().clicked) e();
}
void ScriptedMobileAds::Ad::FailToShow(AdError error) {
    if (auto e = CurrentEvents().showFailed) e(error);
}
void ScriptedMobileAds::Ad::Paid(AdValue value) {
    if (auto e = CurrentEvents().paid) e(value);
}

void ScriptedMobileAds::Ad::EarnReward(double amount) {
    std::function<void(const Reward&)> onReward;
    {
        std::lock_guard lock(mutex_);
        // Copied rather than taken, so each call pays again after a single Show. Before the first
        // Show there is no callback and the call does nothing.
        onReward = onReward_;
    }
    if (onReward) onReward(Reward{"coins", amount});
}

// ---- banners ---------------------------------------------------------------------------

void ScriptedMobileAds::Banner::LoadAd(const AdRequest& request) {
    keywords = request.keywords;
    // Counts the request only; the game hears no result until the test calls Loaded or FailToLoad.
    ++loadCount;
}
void ScriptedMobileAds::Banner::Loaded() {
    if (auto e = CurrentEvents().loaded) e();
}
void ScriptedMobileAds::Banner::FailToLoad(AdError error) {
    if (auto e = CurrentEvents().loadFailed) e(error);
}
void ScriptedMobileAds::Banner::Open() {
    if (auto e = CurrentEvents().opened) e();
}
void ScriptedMobileAds::Banner::Close() {
    if (auto e = CurrentEvents().closed) e();
}
void ScriptedMobileAds::Banner::Impression() {
    if (auto e = CurrentEvents().impression) e();
}
void ScriptedMobileAds::Banner::Click() {
    if (auto e = CurrentEvents().clicked) e();
}
void ScriptedMobileAds::Banner::Paid(AdValue value) {
    if (auto e = CurrentEvents().paid) e(value);
}

// ---- the SDK ---------------------------------------------------------------------------

void ScriptedMobileAds::Initialize(std::function<void(const InitializationStatus&)> done) {
    queue().EnsurePump();
    ++initializeCalls;
    std::lock_guard lock(mutex_);
    // A second call before completion replaces the first callback, which is then never called.
    initialized_ = std::move(done);
}

void ScriptedMobileAds::CompleteInitialization() {
    std::function<void(const InitializationStatus&)> done;
    {
        std::lock_guard lock(mutex_);
        // The exchange empties the slot, so completing twice calls the callback once.
        done = std::exchange(initialized_, nullptr);
    }
    if (done) done(InitializationStatus{});
}

std::shared_ptr<BannerView> ScriptedMobileAds::CreateBanner(const std::string& adUnitId, AdSize size,
                                                           AdPosition position) {
    auto banner = std::make_shared<Banner>(adUnitId, size, position);
    std::lock_guard lock(mutex_);
    // The list shares ownership with the caller, so the test raises events on the very banner the
    // game holds, and it lives on after the game lets go.
    banners_.push_back(banner);
    return banner;
}

void ScriptedMobileAds::Record(Load load, LoadCallback done) {
    std::lock_guard lock(mutex_);
    // The format must be read before the next statement moves the load away. Both lists change
    // under one lock, so no reader sees a load in one and not in the other.
    waiting_.push_back({load.format, std::move(done)});
    loads_.push_back(std::move(load));
}

void ScriptedMobileAds::LoadInterstitial(const std::string& id, const AdRequest& request, LoadCallback done) {
    Record({AdFormat::Interstitial, id, request}, std::move(done));
}
void ScriptedMobileAds::LoadRewarded(const std::string& id, const AdRequest& request, LoadCallback done) {
    Record({AdFormat::Rewarded, id, request}, std::move(done));
}
void ScriptedMobileAds::LoadRewardedInterstitial(const std::string& id, const AdRequest& request, LoadCallback done) {
    Record({AdFormat::RewardedInterstitial, id, request}, std::move(done));
}
void ScriptedMobileAds::LoadAppOpen(const std::string& id, ScreenOrientation orientation, const AdRequest& request,
                                    LoadCallback done) {
    // Only this format passes an orientation; the other loads are recorded with the default,
    // Portrait.
    Record({AdFormat::AppOpen, id, request, orientation}, std::move(done));
}

void ScriptedMobileAds::OpenAdInspector(std::function<void(std::optional<AdError>)> closed) {
    ++inspectorCalls;
    std::lock_guard lock(mutex_);
    inspectorClosed_ = std::move(closed);
}

void ScriptedMobileAds::CloseInspector(std::optional<AdError> error) {
    std::function<void(std::optional<AdError>)> closed;
    {
        std::lock_guard lock(mutex_);
        closed = std::exchange(inspectorClosed_, nullptr);
    }
    if (closed) closed(error);
}

// Removes and returns the oldest waiting callback of the format, or an empty one if there is none.
// With Rewarded, Interstitial, Rewarded waiting, asking for Rewarded takes the first and leaves
// Interstitial, Rewarded.
MobileAds::LoadCallback ScriptedMobileAds::TakeWaiting(AdFormat format) {
    std::lock_guard lock(mutex_);
    for (auto it = waiting_.begin(); it != waiting_.end(); ++it)
        if (it->format == format) {
            // Moved out first, because erase destroys the element and invalidates the iterator.
            LoadCallback done = std::move(it->done);
            waiting_.erase(it);
            return done;
        }
    return nullptr;
}

std::shared_ptr<ScriptedMobileAds::Ad> ScriptedMobileAds::CompleteLoad(AdFormat format) {
    LoadCallback done = TakeWaiting(format);
    if (!done) return nullptr;
    auto ad = std::make_shared<Ad>(format);
    // Runs on the calling thread before the ad is returned, so whatever the game attaches in its
    // callback is in place when the test begins raising events.
    done(ad, std::nullopt);
    return ad;
}

void ScriptedMobileAds::FailLoad(AdFormat format, AdError error) {
    if (LoadCallback done = TakeWaiting(format)) done(nullptr, std::move(error));
}

void ScriptedMobileAds::CompleteLoadWithNothing(AdFormat format) {
    // Neither ad nor error, which lets a test check that the game copes with an empty answer.
    if (LoadCallback done = TakeWaiting(format)) done(nullptr, std::nullopt);
}

int ScriptedMobileAds::PendingLoads(AdFormat format) const {
    std::lock_guard lock(mutex_);
    int n = 0;
    for (const auto& w : waiting_) n += w.format == format ? 1 : 0;
    return n;
}

// Returns copies from the history, so answered loads are still included: after one load is
// completed, this gives one entry while PendingLoads gives 0.
std::vector<ScriptedMobileAds::Load> ScriptedMobileAds::Loads(AdFormat format) const {
    std::lock_guard lock(mutex_);
    std::vector<Load> out;
    for (const auto& l : loads_)
        if (l.format == format) out.push_back(l);
    return out;
}

std::vector<std::shared_ptr<ScriptedMobileAds::Banner>> ScriptedMobileAds::Banners() const {
    std::lock_guard lock(mutex_);
    return banners_;
}

}  // namespace platform
