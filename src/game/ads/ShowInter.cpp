/*
 * On each enable, checks for a controller first and the pacing second, so a run without ads never
 * asks or logs the pacing.
 */
#include "game/ads/ShowInter.h"

#include "engine/core/Log.h"
#include "game/ads/AdPacing.h"
#include "game/ads/GoogleAdMobController.h"

void ShowInter::OnEnable() {
    GoogleAdMobController* ads = GoogleAdMobController::instance.Get();
    if (!ads) return;
    if (!AdPacing::InterstitialDue()) {
        engine::Log::Info("Interstitial not due yet");
        return;
    }
    ads->ShowInterstitialAd();
}
