/*
 * Plays the fallback network with house ads. Initialisation and loads are answered through the
 * queue, while showing an ad or a banner acts at once. Listeners are held weakly and locked for
 * each event, so one that is gone is skipped. One full-screen ad may be up at a time, guarded by a
 * flag that its closing clears.
 */
#include "game/ads/house/DemoVestaAds.h"

#include "engine/core/SceneObject.h"
#include "engine/core/World.h"
#include "game/ads/house/HouseAdBanner.h"
#include "game/ads/house/HouseAdScreen.h"

using namespace engine;

namespace platform {

void DemoVestaAds::Initialize(const std::string&, bool, std::weak_ptr<InitializationListener> listener) {
    queue_.EnsurePump();
    queue_.Post([this, listener] {
        // Set even when the listener has gone, so isInitialized() does not depend on anyone
        // listening.
        bInitialized_ = true;
        if (auto l = listener.lock()) l->OnInitializationComplete();
    });
}

// Nothing is stored for the placement, and Show does not ask whether it was loaded.
void DemoVestaAds::Load(const std::string& placementId, std::weak_ptr<LoadListener> listener) {
    queue_.EnsurePump();
    queue_.Post([placementId, listener] {
        if (auto l = listener.lock()) l->OnVestaAdsAdLoaded(placementId);
    });
}

void DemoVestaAds::Show(const std::string& placementId, std::weak_ptr<ShowListener> listener) {
    if (bShowing_) {
        if (auto l = listener.lock())
            l->OnVestaAdsShowFailure(placementId, ShowError::ALREADY_SHOWING, "Another ad is on screen.");
        return;
    }
    bShowing_ = true;
    // The match is case-sensitive: "Rewarded_Android" is rewarded, "Interstitial_Android" is not.
    const bool bRewarded = placementId.find("Rewarded") != std::string::npos;
    HouseAdScreen::Callbacks callbacks;
    callbacks.opened = [placementId, listener] {
        if (auto l = listener.lock()) l->OnVestaAdsShowStart(placementId);
    };
    callbacks.clicked = [placementId, listener] {
        if (auto l = listener.lock()) l->OnVestaAdsShowClick(placementId);
    };
    callbacks.closed = [this, placementId, listener, bRewarded](bool watchedToTheEnd) {
        // Cleared before the listener is told, so it can show the next ad from within its
        // completion call.
        bShowing_ = false;
        // An interstitial counts as completed however it closes; a rewarded ad closed after 2 of
        // its 5 seconds is skipped.
        const auto state = !bRewarded || watchedToTheEnd ? ShowCompletionState::COMPLETED : ShowCompletionState::SKIPPED;
        if (auto l = listener.lock()) l->OnVestaAdsShowComplete(placementId, state);
    };
    HouseAdScreen::Show(bRewarded ? HouseAdScreen::Kind::Rewarded : HouseAdScreen::Kind::Interstitial, nextCreative_++,
                        std::move(callbacks));
}

void DemoVestaAds::BannerShow(const std::string&, BannerOptions options) {
    // Runs before the options are replaced, so the old banner's own hideCallback is the one
    // called.
    BannerHide();
    bannerOptions_ = std::move(options);
    banner_ = HouseAdBanner::Show(nextCreative_++, bannerOptions_.clickCallback).gameObject();
    if (bannerOptions_.showCallback) bannerOptions_.showCallback();
}

void DemoVestaAds::BannerHide() {
    // With no banner up, hideCallback is not called.
    if (!banner_) return;
    World::Destroy(*banner_);
    banner_.Reset();
    if (bannerOptions_.hideCallback) bannerOptions_.hideCallback();
}

}  // namespace platform
