/*
 * Records the game's calls to the fallback network and passes results on to listeners when a test
 * asks. Initialization, loading and showing each have one listener slot, filled by the latest call
 * and locked only for the moment of delivery, so a listener already destroyed is skipped.
 */
#include "platform/ScriptedVestaAds.h"

namespace platform {

void ScriptedVestaAds::Initialize(const std::string& gameId, bool testMode,
                                  std::weak_ptr<InitializationListener> listener) {
    initializations.push_back({gameId, testMode});
    initListener_ = std::move(listener);
}

void ScriptedVestaAds::Load(const std::string& placementId, std::weak_ptr<LoadListener> listener) {
    loads.push_back(placementId);
    // The slot is shared by all placements: after Load of "a" and then "b" with different
    // listeners, Loaded("a") reaches the listener given for "b".
    loadListener_ = std::move(listener);
}

void ScriptedVestaAds::Show(const std::string& placementId, std::weak_ptr<ShowListener> listener) {
    shows.push_back(placementId);
    showListener_ = std::move(listener);
}

void ScriptedVestaAds::BannerShow(const std::string& placementId, BannerOptions options) {
    bannerShows.push_back(placementId);
    // The callbacks are only stored here; a test invokes them itself through lastBannerOptions.
    lastBannerOptions = std::move(options);
}

void ScriptedVestaAds::CompleteInitialization() {
    // Set before the listener is told, so a listener that checks isInitialized, or loads straight
    // away, already sees true.
    bInitialized = true;
    if (auto l = initListener_.lock()) l->OnInitializationComplete();
}

void ScriptedVestaAds::FailInitialization(InitializationError error, const std::string& message) {
    // Leaves bInitialized as it was, so a failure after a completed initialization does not undo
    // it.
    if (auto l = initListener_.lock()) l->OnInitializationFailed(error, message);
}

void ScriptedVestaAds::Loaded(const std::string& placementId) {
    if (auto l = loadListener_.lock()) l->OnVestaAdsAdLoaded(placementId);
}

void ScriptedVestaAds::FailLoad(const std::string& placementId, LoadError error, const std::string& message) {
    if (auto l = loadListener_.lock()) l->OnVestaAdsFailedToLoad(placementId, error, message);
}

void ScriptedVestaAds::StartShow(const std::string& placementId) {
    if (auto l = showListener_.lock()) l->OnVestaAdsShowStart(placementId);
}

void ScriptedVestaAds::ClickShow(const std::string& placementId) {
    if (auto l = showListener_.lock()) l->OnVestaAdsShowClick(placementId);
}

void ScriptedVestaAds::CompleteShow(const std::string& placementId, ShowCompletionState state) {
    if (auto l = showListener_.lock()) l->OnVestaAdsShowComplete(placementId, state);
}

void ScriptedVestaAds::FailShow(const std::string& placementId, ShowError error, const std::string& message) {
    if (auto l = showListener_.lock()) l->OnVestaAdsShowFailure(placementId, error, message);
}

}  // namespace platform
