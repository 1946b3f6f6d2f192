#pragma once
#include <optional>

#include "engine/core/RunState.h"

// When the game may put an interstitial in front of the player: never before the first
// finished tattoo of the run, and never within kMinPlaySecondsBetween of the last
// full-screen ad of any kind (interstitial, rewarded video, app-open), so that a new
// player meets the game before its ads and nobody meets two in a row.
class AdPacing {
public:
    static constexpr float kMinPlaySecondsBetween = 180;

    // A full-screen ad went up now.
    static void FullScreenAdShown();
    // The salon finished a tattoo.
    static void TattooFinished();
    // Whether an interstitial asked for now may be shown.
    static bool InterstitialDue();

private:
    static inline std::optional<float> lastShownAt_;  // play time, seconds
    static inline bool bTattooFinished_ = false;
    static void ResetRunState();
    static inline const engine::RunState runState{&ResetRunState};
};
