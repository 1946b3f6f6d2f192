/*
 * Drives the ad controller against a scripted SDK: start-up, the loading and showing of each
 * format, the walk through lists of ad ids, the handover to the fallback network, events and
 * threads. A test usually completes the SDK's initialisation first, which sets off the preloads,
 * then answers those loads with an ad or an error and checks what the controller does next.
 * Answers given on the test's own thread take effect at once; those from another thread, and
 * returns to the foreground, need a frame. Controller state is read directly, the rest through the
 * fakes' records and the log.
 */
#include <gtest/gtest.h>

#include <chrono>
#include <string>
#include <thread>
#include <vector>

#include "engine/core/SceneObject.h"
#include "engine/core/SceneRegistry.h"
#include "game/ads/AdsWorld.h"

using namespace engine;
using gametest::AdIds;
using gametest::AdsWorld;
using platform::AdError;
using platform::AdFormat;

namespace {

// Keeps the order of the requests and includes those already answered, so it gives the whole
// history of a format, whereas PendingLoads counts only what is still open.
std::vector<std::string> IdsOf(const std::vector<platform::ScriptedMobileAds::Load>& loads) {
    std::vector<std::string> ids;
    for (const auto& l : loads) ids.push_back(l.adUnitId);
    return ids;
}

TEST(AdMobStart, ConfiguresInitialisesAndPreloadsOneOfEachFullScreenKind) {
    AdsWorld world;
    EXPECT_TRUE(world.ads->bPauseOnBackground);
    ASSERT_TRUE(world.ads->configuration);
    EXPECT_EQ(world.ads->configuration->tagForChildDirectedTreatment, -1);
    // The second id is the testDeviceId that BuildAdManagerForTest sets; the first is added by the
    // controller itself.
    EXPECT_EQ(world.ads->configuration->testDeviceIds, (std::vector<std::string>{"SIMULATOR", "TEST-PHONE"}));
    EXPECT_EQ(world.ads->initializeCalls, 1);
    EXPECT_EQ(world.ads->PendingLoads(AdFormat::Interstitial), 0) << "nothing before the SDK is ready";

    world.ads->CompleteInitialization();
    EXPECT_TRUE(world.LogContains("Initialization complete."));
    EXPECT_TRUE(world.LogContains("Init Success"));
    // The requests are spread out: the interstitial goes at once, the others follow over the next
    // moments. The 0.7 s advance below covers the remaining three.
    EXPECT_EQ(world.ads->PendingLoads(AdFormat::Interstitial), 1);
    EXPECT_EQ(world.ads->PendingLoads(AdFormat::Rewarded), 0) << "0.2 s later";
    world.Advance(0.7f);
    for (AdFormat f : {AdFormat::Rewarded, AdFormat::RewardedInterstitial, AdFormat::AppOpen})
        EXPECT_EQ(world.ads->PendingLoads(f), 1);
    // AdIds has no list for this format or for app open ads, so both ids come from the controller.
    EXPECT_EQ(world.ads->Loads(AdFormat::RewardedInterstitial)[0].adUnitId, "ca-app-pub-3940256099942544/5354046379");
    EXPECT_EQ(world.ads->Loads(AdFormat::AppOpen)[0].adUnitId, "ca-app-pub-3940256099942544/3419835294");
    EXPECT_EQ(world.ads->Loads(AdFormat::AppOpen)[0].orientation, platform::ScreenOrientation::Portrait);
    EXPECT_EQ(world.ads->Loads(AdFormat::Interstitial)[0].request.keywords,
              (std::vector<std::string>{"vesta-admob-sample"}));
}

TEST(AdMobSingleton, ASecondControllerDestroysItselfAndTheFirstKeepsItsAds) {
    AdsWorld world;
    world.Initialise();
    world.ads->CompleteLoad(AdFormat::Interstitial);
    GoogleAdMobController* first = &world.admob();
    SceneRegistry::Add("AdsAgain", [] {
        kit::MainCamera();
        gametest::BuildAdManagerForTest({});
    });
    // The first manager survives the scene change, so the one built here is a second object with
    // the same name. It must go before it initialises either network, which is why both call
    // counts below stay at 1.
    world.LoadScene("AdsAgain");
    world.Frames(2);
    EXPECT_EQ(GoogleAdMobController::instance.Get(), first);
    EXPECT_EQ(World::Find("Ad_Manager"), &first->gameObject()) << "the newcomer's object is gone";
    EXPECT_TRUE(first->interstitialAd && first->interstitialAd->CanShowAd());
    EXPECT_EQ(world.ads->initializeCalls, 1);
    EXPECT_EQ(VestaAdsManager::Instance(), first->gameObject().GetComponent<VestaAdsManager>());
    EXPECT_EQ(world.vesta->initializations.size(), 1u);
}

TEST(AdMobInterstitial, ShowingBeforeAnythingLoadedStartsALoadAndAsksTheFallback) {
    AdsWorld world;
    // Initialise is not called here, so no preload has been issued and the pending load can only
    // come from this call.
    world.admob().ShowInterstitialAd();
    EXPECT_EQ(world.ads->PendingLoads(AdFormat::Interstitial), 1);
    EXPECT_EQ(world.vesta->shows, (std::vector<std::string>{"Interstitial_Android"}));
    EXPECT_TRUE(world.LogContains("Interstitial ad is not ready yet."));
}

TEST(AdMobInterstitial, ALoadedOneIsShownOnceThenTheFallbackTakesOver) {
    AdsWorld world;
    world.Initialise();
    auto ad = world.ads->CompleteLoad(AdFormat::Interstitial);
    world.admob().ShowInterstitialAd();
    EXPECT_EQ(ad->showCount, 1);
    EXPECT_TRUE(world.LogContains("Inter Available"));
    EXPECT_TRUE(world.vesta->shows.empty());
    // The ad has been used up by the first show. This second call must leave its count at 1, send
    // one show to the fallback and request a replacement.
    world.admob().ShowInterstitialAd();
    EXPECT_EQ(ad->showCount, 1);
    EXPECT_EQ(world.vesta->shows.size(), 1u);
    EXPECT_EQ(world.ads->PendingLoads(AdFormat::Interstitial), 1) << "the used one is replaced";
}

TEST(AdMobRotation, ThreeFailingInterstitialIdsAreWalkedOnceThenRestAtTheFirst) {
    AdsWorld world(AdIds{.inter = {"i0", "i1", "i2"}});
    world.Initialise();
    // Each failure makes the controller request the next id at once, which is the load the next
    // pass fails: i0, then i1, then i2. After i2 the index returns to 0 and no request follows, so
    // a device without fill does not keep asking.
    for (int i = 0; i < 3; ++i) world.ads->FailLoad(AdFormat::Interstitial, AdError{3, "No fill."});
    EXPECT_EQ(IdsOf(world.ads->Loads(AdFormat::Interstitial)), (std::vector<std::string>{"i0", "i1", "i2"}));
    EXPECT_EQ(world.ads->PendingLoads(AdFormat::Interstitial), 0) << "loading stops after the last id";
    EXPECT_EQ(world.admob().interidcount, 0);
    EXPECT_TRUE(world.LogContains("Interstitial ad failed to load with error: No fill."));

    world.admob().ShowInterstitialAd();  // the next availability check starts over at i0
    EXPECT_EQ(world.ads->Loads(AdFormat::Interstitial).back().adUnitId, "i0");
}

TEST(AdMobRotation, RewardedIdsRotateTheSameWayAndANoAdAnswerCountsAsAFailure) {
    AdsWorld world(AdIds{.reward = {"r0", "r1"}});
    world.Initialise();
    // The SDK answers with neither an ad nor a usable result. That must move on from r0 to r1 just
    // as an error does, or the rotation would stall; the timeout on r1 then ends the walk with the
    // index back at 0.
    world.ads->CompleteLoadWithNothing(AdFormat::Rewarded);
    EXPECT_TRUE(world.LogContains("Rewarded ad failed to load."));
    world.ads->FailLoad(AdFormat::Rewarded, AdError{2, "Timeout."});
    EXPECT_EQ(IdsOf(world.ads->Loads(AdFormat::Rewarded)), (std::vector<std::string>{"r0", "r1"}));
    EXPECT_EQ(world.admob().rewardcount, 0);
    EXPECT_EQ(world.ads->PendingLoads(AdFormat::Rewarded), 0);
}

TEST(AdMobBanner, AFailureIsNotRetriedAndTheNextRequestTakesTheNextIdWrappingToTheFirst) {
    AdsWorld world(AdIds{.banner = {"b0", "b1"}});
    std::vector<std::string> used;
    int failures = 0;
    world.admob().OnAdFailedToLoadEvent.AddListener([&] { ++failures; });
    // Three requests over two ids give b0, b1, b0. Unlike the full-screen formats, a failed banner
    // waits for the next request.
    for (int i = 0; i < 3; ++i) {
        world.admob().RequestBannerAd();
        auto banners = world.ads->Banners();
        used.push_back(banners.back()->adUnitId);
        EXPECT_EQ(banners.back()->position, platform::AdPosition::Top);
        EXPECT_EQ(banners.back()->loadCount, 1);
        // The first pass has no earlier banner, and with one entry size() - 2 would wrap round to
        // a huge index.
        if (i > 0) {
            EXPECT_TRUE(banners[banners.size() - 2]->bDestroyed) << "the previous banner goes";
        }
        banners.back()->FailToLoad(AdError{3, "No fill."});
        // Asks the fake again, because the local list is a copy taken before the failure and would
        // not show a retry.
        EXPECT_EQ(world.ads->Banners().size(), static_cast<size_t>(i + 1)) << "no retry";
    }
    EXPECT_EQ(used, (std::vector<std::string>{"b0", "b1", "b0"}));
    EXPECT_EQ(failures, 3);
    EXPECT_TRUE(world.LogContains("Banner ad failed to load with error: No fill."));
}

TEST(AdMobAppOpen, IsShownOnReturnToTheForegroundOnlyWhileLoadedUnshownAndYoungerThanFourHours) {
    using namespace std::chrono;
    // The clock given to the controller reads this variable by reference, so adding to it later
    // moves the controller's time without waiting.
    system_clock::time_point now;
    struct Case {
        const char* what;
        system_clock::duration age;
        bool bShownBefore;
        bool bShown;
    };
    // The limit itself counts as too old: at 14399 s the ad is shown, at 14400 s it is not.
    const Case cases[] = {
        {"fresh", minutes(1), false, true},
        {"a second short of 4 h", hours(4) - seconds(1), false, true},
        {"exactly 4 h", hours(4), false, false},
        {"older", hours(5), false, false},
        {"already shown", minutes(1), true, false},
    };
    for (const Case& c : cases) {
        AdsWorld world;  // a fresh start puts the device's clock back: set ours after it
        now = system_clock::time_point{} + hours(1000);
        // Has to be in place before the ad loads, since its age is measured from then. Loaded at
        // 1000 h, the "exactly 4 h" ad is looked at when the clock says 1004 h.
        GoogleAdMobController::SetClockForTests([&] { return now; });
        world.Initialise();
        auto ad = world.ads->CompleteLoad(AdFormat::AppOpen);
        // Shown directly on the ad, not through the controller. The count taken next then starts
        // at 1, so only a further show would register as a difference.
        if (c.bShownBefore) ad->Show(nullptr);
        const int before = ad->showCount;
        now += c.age;
        world.ads->SetAppState(platform::AppState::Background);
        world.ads->SetAppState(platform::AppState::Foreground);
        EXPECT_EQ(ad->showCount, before) << c.what << ": queued to the next frame";
        world.Frames(1);
        EXPECT_EQ(ad->showCount - before, c.bShown ? 1 : 0) << c.what;
        EXPECT_TRUE(world.LogContains("App State is Background")) << c.what;
        EXPECT_TRUE(world.LogContains("App State is Foreground")) << c.what;
    }
}

TEST(AdMobAppOpen, FollowsTheAppLosingAndRegainingTheFocus) {
    AdsWorld world;
    world.Initialise();
    auto ad = world.ads->CompleteLoad(AdFormat::AppOpen);
    EXPECT_TRUE(world.LogContains("App Open ad loaded. Please background the app and return."));
    world.LoseFocus();
    EXPECT_EQ(ad->showCount, 0);
    // Leaving must not show anything; the ad is due only on the way back, and then on the next
    // frame, as with the app states above.
    world.GainFocus();
    world.Frames(1);
    EXPECT_EQ(ad->showCount, 1);
}

TEST(AdMobEvents, PaidEventsLogTheirPatternWithoutTheClosingParenthesis) {
    AdsWorld world;
    world.Initialise();
    world.ads->CompleteLoad(AdFormat::Interstitial)->Paid({"USD", 1200});
    world.ads->CompleteLoad(AdFormat::AppOpen)->Paid({"EUR", 7});
    world.admob().RequestBannerAd();
    world.ads->Banners().back()->Paid({"USD", 30});
    EXPECT_TRUE(world.LogContains("Interstitial ad received a paid event. (currency: USD, value: 1200"));
    EXPECT_TRUE(world.LogContains("App open ad received a paid event. (currency: EUR, value: 7"));
    EXPECT_TRUE(world.LogContains("Banner ad received a paid event. (currency: USD, value: 30"));
    // LogContains would also accept a text that goes on after the value, so the last character of
    // each paid line is checked as well.
    for (const auto& line : world.log())
        if (line.text.find("paid event") != std::string::npos) {
            EXPECT_NE(line.text.back(), ')') << line.text;
        }
}

TEST(AdMobEvents, OpenedAndClosedRaiseTheSceneWiredListenersAndLogTheirTexts) {
    AdsWorld world;
    world.Initialise();
    int opened = 0, closed = 0;
    world.admob().OnAdOpeningEvent.AddListener([&] { ++opened; });
    world.admob().OnAdClosedEvent.AddListener([&] { ++closed; });
    auto ad = world.ads->CompleteLoad(AdFormat::Rewarded);
    // The events are played straight on the ad without a show. Impression, click and the failure
    // each write a log line but must not raise the opening or closing listeners, so both counts
    // end at 1.
    ad->Open();
    ad->Impression();
    ad->Click();
    ad->FailToShow(AdError{1, "Oops."});
    ad->Close();
    EXPECT_EQ(opened, 1);
    EXPECT_EQ(closed, 1);
    for (const char* text : {"Rewarded ad loaded.", "Rewarded ad opening.", "Rewarded ad recorded an impression.",
                             "Rewarded ad recorded a click.", "Rewarded ad failed to show with error: Oops.",
                             "Rewarded ad closed."})
        EXPECT_TRUE(world.LogContains(text)) << text;
}

TEST(AdMobThreads, ACallbackFromAnotherThreadIsAppliedOnTheNextFrameOnTheMainThread) {
    AdsWorld world;
    std::thread sdkThread([&] { world.ads->CompleteInitialization(); });
    // After the join the callback has certainly been delivered, so the missing log line shows that
    // it was queued and not merely late.
    sdkThread.join();
    EXPECT_FALSE(world.LogContains("Initialization complete.")) << "not on the SDK's thread";
    world.Frames(1);
    EXPECT_TRUE(world.LogContains("Initialization complete."));
    EXPECT_EQ(world.ads->PendingLoads(AdFormat::Interstitial), 1);

    std::shared_ptr<platform::ScriptedMobileAds::Ad> ad;
    std::thread loadThread([&] { ad = world.ads->CompleteLoad(AdFormat::Interstitial); });
    // The join also makes the ad pointer written by that thread readable here. The controller
    // itself must hold nothing until the next frame, and then this very ad.
    loadThread.join();
    EXPECT_EQ(world.admob().interstitialAd, nullptr);
    world.Frames(1);
    EXPECT_EQ(world.admob().interstitialAd, ad);
}

TEST(AdMobIds, AnEmptyListLogsOneErrorAndLeavesThatFormatOut) {
    AdsWorld world(AdIds{.banner = {}, .inter = {}, .reward = {"r0"}});
    world.Initialise();
    world.admob().RequestBannerAd();
    world.admob().RequestBannerAd();
    world.admob().ShowInterstitialAd();
    EXPECT_TRUE(world.ads->Banners().empty());
    EXPECT_TRUE(world.ads->Loads(AdFormat::Interstitial).empty());
    EXPECT_EQ(world.ads->Loads(AdFormat::Rewarded).size(), 1u);
    // The banner is requested twice, and the interstitial is asked for at start-up and again by
    // the show, yet each empty list is reported once: 1 + 1 = 2. The single rewarded load above
    // shows that start-up carries on past the empty list.
    EXPECT_EQ(world.LogCount(LogLevel::Error), 2) << "one per empty list";
    EXPECT_EQ(world.vesta->shows.size(), 1u) << "the fallback still shows";
}

TEST(AdMobTools, InspectorAndRewardedInterstitialLogTheirOutcomes) {
    AdsWorld world;
    world.Initialise();
    world.admob().ShowRewardedInterstitialAd();
    EXPECT_TRUE(world.LogContains("Rewarded interstitial ad is not ready yet."));
    // Answers the load issued during start-up, so the same call that found nothing ready a moment
    // ago now has an ad to show.
    auto ad = world.ads->CompleteLoad(AdFormat::RewardedInterstitial);
    world.admob().ShowRewardedInterstitialAd();
    ad->EarnReward(5);
    EXPECT_TRUE(world.LogContains("Rewarded interstitial granded a reward: 5"));

    world.admob().OpenAdInspector();
    world.ads->CloseInspector(AdError{4, "Not allowed."});
    world.admob().OpenAdInspector();
    // No error means success, and the success text is logged when the inspector closes, not when
    // it opens.
    world.ads->CloseInspector(std::nullopt);
    EXPECT_TRUE(world.LogContains("Opening Ad inspector."));
    EXPECT_TRUE(world.LogContains("Ad inspector failed to open with error: Not allowed."));
    EXPECT_TRUE(world.LogContains("Ad inspector opened successfully."));
}

}  // namespace
