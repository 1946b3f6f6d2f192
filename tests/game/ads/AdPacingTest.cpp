/*
 * Drives the interstitial pacing rule through a trigger object that is switched on and off, and by
 * asking AdPacing directly. Each test builds its own AdsWorld, and Initialise has to run before a
 * load can be completed, because the start-up sequence is what requests the loads. No interstitial
 * is ever loaded here, so the tests count requests to the controller and not ads on screen.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/core/SceneObject.h"
#include "engine/core/Time.h"
#include "engine/core/World.h"
#include "game/ads/AdPacing.h"
#include "game/ads/AdsSceneBuilder.h"
#include "game/ads/AdsWorld.h"

using namespace engine;
using gametest::AdsWorld;
using platform::AdFormat;

namespace {

// Matches the whole log text, so a request counts even when no ad was ready for it.
int InterstitialsAsked(const AdsWorld& world) {
    int calls = 0;
    for (const auto& line : world.log()) calls += line.text == "Inter Show Called" ? 1 : 0;
    return calls;
}

// A run as the trigger after the finished picture meets it: each step waits some play time,
// then does one thing; the count is of interstitials the controller was asked for so far.
TEST(AdPacing, InterstitialsWaitForTheFirstFinishedTattooAndThreeMinutesAfterAnyFullScreenAd) {
    enum Action { kTrigger, kTattooFinished, kRewardedVideo };
    struct Step {
        float afterSeconds;
        Action action;
        int asked;
        const char* why;
    };
    // The fourth step asks at 5 + 200 + 1 + 1 = 207 s, and the later gaps are counted from there:
    // 100 + 1 = 101, then 178, then 181. The video restarts the count, so the step 150 s after it
    // is refused although 60 + 150 = 210 s have passed since the last interstitial.
    const std::vector<Step> run = {
        {5, kTrigger, 0, "no tattoo finished yet"},
        {200, kTrigger, 0, "play time alone does not make one due"},
        {1, kTattooFinished, 0, ""},
        {1, kTrigger, 1, "the first finished tattoo opens the way"},
        {100, kTattooFinished, 1, ""},
        {1, kTrigger, 1, "101 s after the last one"},
        {77, kTrigger, 1, "178 s after the last one"},
        {3, kTrigger, 2, "181 s after the last one"},
        {60, kRewardedVideo, 2, ""},
        {150, kTrigger, 2, "150 s after the player's own video"},
        {31, kTrigger, 3, "181 s after the video"},
    };
    AdsWorld world;
    world.Initialise();
    // The video step needs a loaded ad to show.
    world.ads->CompleteLoad(AdFormat::Rewarded);
    SceneObject& trigger = BuildInterstitialTrigger(World::Find("Main Camera")->transform(), false);
    for (size_t i = 0; i < run.size(); ++i) {
        const Step& step = run[i];
        world.Advance(step.afterSeconds);
        switch (step.action) {
        case kTrigger:
            trigger.SetActive(true);
            // Switched off again so that the next step is a fresh activation.
            trigger.SetActive(false);
            break;
        case kTattooFinished: AdPacing::TattooFinished(); break;
        case kRewardedVideo: world.admob().ShowRewardedAd(); break;
        }
        EXPECT_EQ(InterstitialsAsked(world), step.asked) << "step " << i << ": " << step.why;
    }
}

TEST(AdPacing, TheGapIsMeasuredInPlayTimeThroughAFrozenGame) {
    AdsWorld world;
    world.Initialise();
    AdPacing::TattooFinished();
    EXPECT_TRUE(AdPacing::InterstitialDue());
    world.admob().ShowInterstitialAd();
    EXPECT_FALSE(AdPacing::InterstitialDue());
    Time::timeScale = 0;  // a popup freezes the game; the player is still playing
    world.Advance(AdPacing::kMinPlaySecondsBetween + 1);
    EXPECT_TRUE(AdPacing::InterstitialDue());
}

}  // namespace
