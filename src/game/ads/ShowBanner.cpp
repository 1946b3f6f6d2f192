#include "game/ads/ShowBanner.h"

#include "game/ads/GoogleAdMobController.h"

// Before the privacy notice is accepted there is no controller, and no ads.
void ShowBanner::OnEnable() {
    if (GoogleAdMobController* ads = GoogleAdMobController::instance.Get()) ads->RequestBannerAd();
}

void ShowBanner::OnDisable() {
    if (GoogleAdMobController* ads = GoogleAdMobController::instance.Get()) ads->DestroyBannerAd();
}
