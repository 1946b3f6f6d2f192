#include "game/ads/AdPacing.h"

#include "engine/core/Time.h"

using engine::Time;

void AdPacing::ResetRunState() {
    lastShownAt_.reset();
    bTattooFinished_ = false;
}

// Play time is the app's unscaled clock, which runs on through a popup that freezes the
// game's time.
void AdPacing::FullScreenAdShown() { lastShownAt_ = Time::unscaledTime; }

void AdPacing::TattooFinished() { bTattooFinished_ = true; }

bool AdPacing::InterstitialDue() {
    if (!bTattooFinished_) return false;
    return !lastShownAt_ || Time::unscaledTime - *lastShownAt_ >= kMinPlaySecondsBetween;
}
