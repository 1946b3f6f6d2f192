/*
 * Requests an interstitial on every enable, and does nothing while no ad controller exists.
 */
#include "game/ads/ShowInter.h"

#include "game/ads/GoogleAdMobController.h"

void ShowInter::OnEnable() {
    if (GoogleAdMobController* ads = GoogleAdMobController::instance.Get()) ads->ShowInterstitialAd();
}
