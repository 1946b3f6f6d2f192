#include <gtest/gtest.h>

#include <thread>
#include <vector>

#include "game/ads/AdsWorld.h"

// SDK callbacks from several threads at once while the game runs frames: everything they
// report reaches the controller on the main thread. Under the sanitizers this is where a
// data race or a use after free would show.

using gametest::AdIds;
using gametest::AdsWorld;
using platform::AdFormat;

TEST(AdCallbackThreads, CallbacksFromSeveralThreadsWhileFramesRunAreAllAppliedOnTheMainThread) {
    AdsWorld world(AdIds{.inter = {"i0", "i1"}, .reward = {"r0", "r1"}});
    world.Initialise();
    auto banner = (world.admob().RequestBannerAd(), world.ads->Banners().back());

    constexpr int kRounds = 200;
    std::vector<std::thread> sdkThreads;
    sdkThreads.emplace_back([&] {
        for (int i = 0; i < kRounds; ++i) {
            if (auto ad = world.ads->CompleteLoad(AdFormat::Interstitial)) {
                ad->Open();
                ad->Paid({"USD", i});
                ad->Close();
            }
            world.ads->SetAppState(i % 2 ? platform::AppState::Foreground : platform::AppState::Background);
        }
    });
    sdkThreads.emplace_back([&] {
        for (int i = 0; i < kRounds; ++i) {
            world.ads->FailLoad(AdFormat::Rewarded, {3, "No fill."});
            banner->Impression();
            banner->Paid({"USD", i});
        }
    });
    sdkThreads.emplace_back([&] {
        for (int i = 0; i < kRounds; ++i) world.ads->CompleteLoadWithNothing(AdFormat::AppOpen);
    });
    // The game keeps asking while the SDK answers.
    for (int frame = 0; frame < 120; ++frame) {
        world.admob().ShowInterstitialAd();
        world.admob().ShowRewardedAd();
        world.Frames(1);
    }
    for (auto& t : sdkThreads) t.join();
    world.Frames(2);
    EXPECT_TRUE(world.LogContains("Interstitial ad loaded."));
    EXPECT_TRUE(world.LogContains("Banner ad recorded an impression."));
    EXPECT_TRUE(world.LogContains("App State is Foreground"));
    EXPECT_EQ(world.LogCount(engine::LogLevel::Error), 0);
}
