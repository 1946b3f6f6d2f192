/*
 * Exercises the ad parts around the main controller: the fallback network, the scene triggers, the
 * promotion popups and the analytics start. The networks are scripted objects that must be
 * installed with Use before the scene loads, since the components talk to them as soon as they are
 * created or started. A test then plays the SDK's side by calling a completion or failure on the
 * script and reads the outcome from recorded calls, the log or scene objects. The last test
 * differs: it runs the real JSON lines platform against a file in the temporary directory.
 */
#include <gtest/gtest.h>

#include <atomic>
#include <filesystem>
#include <fstream>
#include <string>
#include <thread>
#include <vector>

#include "engine/app/Application.h"
#include "engine/app/Settings.h"
#include "engine/core/Random.h"
#include "engine/ui/Canvas.h"
#include "engine/core/SceneObject.h"
#include "engine/core/SceneRegistry.h"
#include "engine/core/World.h"
#include "game/ads/AdPacing.h"
#include "game/ads/AdsSceneBuilder.h"
#include "game/ads/AdsWorld.h"
#include "game/ads/GameAnalytics.h"
#include "game/ads/PromoPopup.h"
#include "game/ads/PromotionScript.h"
#include "platform/JsonLinesAnalytics.h"
#include "platform/ScriptedAnalytics.h"

using namespace engine;
using gametest::AdsWorld;
using platform::AdFormat;
using platform::VestaAds;

namespace {

// ---- the fallback network --------------------------------------------------------------

TEST(VestaAds, InitialisesAndLoadsBothPlacementsAtCreationWithTheAndroidNames) {
    // The AdsWorld constructor has already loaded the scene and run a frame. Both loads are
    // therefore expected before the network reports that its initialisation is complete.
    AdsWorld world;
    ASSERT_EQ(world.vesta->initializations.size(), 1u);
    EXPECT_EQ(world.vesta->initializations[0].gameId, "game-android");
    EXPECT_TRUE(world.vesta->initializations[0].testMode);
    EXPECT_EQ(world.vesta->loads, (std::vector<std::string>{"Interstitial_Android", "Rewarded_Android"}));
    EXPECT_EQ(VestaAdsManager::Instance()->_bannerAdUnitId, "Banner_Android");
    world.vesta->CompleteInitialization();
    world.vesta->Loaded("Interstitial_Android");
    world.vesta->FailLoad("Rewarded_Android", VestaAds::LoadError::NO_FILL, "nothing");
    // The show is asked for first, so that the failure below answers a real request.
    VestaAdsManager::Instance()->ShowInterstitialAd();
    world.vesta->FailShow("Interstitial_Android", VestaAds::ShowError::NOT_READY, "later");
    for (const char* text : {"Vesta Ads initialization complete.", "Ad loaded successfully: Interstitial_Android",
                             "Error loading Ad Unit: Rewarded_Android - NO_FILL - nothing",
                             "Error showing Ad Unit Interstitial_Android: NOT_READY - later"})
        EXPECT_TRUE(world.LogContains(text)) << text;
}

// Two reasons to skip, each tried alone: already initialised on a supported platform, and not
// initialised on an unsupported one. The two loads go out in both cases.
TEST(VestaAds, InitialisationIsSkippedWhenDoneOrUnsupportedButTheLoadsAreIssued) {
    for (bool bInitialized : {true, false}) {
        // A plain GameWorld, because AdsWorld would install its own script and load the scene
        // before these flags could be set.
        gametest::GameWorld world;
        auto vesta = std::make_shared<platform::ScriptedVestaAds>();
        vesta->bInitialized = bInitialized;
        vesta->bSupported = !bInitialized ? false : true;
        VestaAds::Use(vesta);
        SceneRegistry::Add("V", [] { SceneObject::Create("M").AddComponent<VestaAdsManager>(); });
        world.LoadScene("V");
        EXPECT_TRUE(vesta->initializations.empty());
        EXPECT_EQ(vesta->loads.size(), 2u);
    }
}

// Each case starts a rewarded show and then reports some placement and state as finished. The last
// one completes the interstitial placement while the reward callback is waiting, so the placement
// has to be checked as well as the state.
TEST(VestaAds, OnlyACompletedShowOfTheRewardedPlacementRunsTheReward) {
    struct Case {
        const char* placement;
        VestaAds::ShowCompletionState state;
        int rewards;
    };
    const Case cases[] = {
        {"Rewarded_Android", VestaAds::ShowCompletionState::COMPLETED, 1},
        {"Rewarded_Android", VestaAds::ShowCompletionState::SKIPPED, 0},
        {"Rewarded_Android", VestaAds::ShowCompletionState::UNKNOWN, 0},
        {"Interstitial_Android", VestaAds::ShowCompletionState::COMPLETED, 0},
    };
    for (const Case& c : cases) {
        // A new world for each case keeps a callback left waiting by a skipped show out of the
        // next one.
        AdsWorld world;
        int rewards = 0;
        VestaAdsManager::Instance()->ShowRewardedAd([&] { ++rewards; });
        EXPECT_EQ(world.vesta->shows.back(), "Rewarded_Android");
        world.vesta->CompleteShow(c.placement, c.state);
        EXPECT_EQ(rewards, c.rewards) << c.placement << " " << static_cast<int>(c.state);
        EXPECT_EQ(world.LogContains("Vesta Ads Rewarded Ad Completed"), c.rewards == 1);
    }
}

TEST(VestaAds, TheBannerIsPlacedShownAndHiddenWithoutBeingDestroyed) {
    AdsWorld world;
    VestaAdsManager& vesta = *VestaAdsManager::Instance();
    // Set before the show, because the position is expected to reach the network by the time the
    // banner is shown.
    vesta.BannerPos = VestaAds::BannerPosition::BOTTOM_CENTER;
    vesta.ShowBannerAd();
    vesta.HideBannerAd();
    EXPECT_EQ(world.vesta->bannerPositions.back(), VestaAds::BannerPosition::BOTTOM_CENTER);
    EXPECT_EQ(world.vesta->bannerShows, (std::vector<std::string>{"Banner_Android"}));
    EXPECT_EQ(world.vesta->bannerHides, 1);
    EXPECT_TRUE(world.vesta->lastBannerOptions.showCallback);
}

// ---- triggers ----------------------------------------------------------------------------

TEST(AdTriggers, EveryActivationOnceDueAsksAgainAndABannerGoesWithItsTrigger) {
    AdsWorld world;
    world.Initialise();
    // Without a finished tattoo no interstitial is due and the first activation would ask for
    // nothing.
    AdPacing::TattooFinished();
    SceneObject& root = *World::Find("Main Camera");
    SceneObject& inter = BuildInterstitialTrigger(root.transform(), false);
    inter.SetActive(true);
    inter.SetActive(false);
    // One second past the minimum gap, so the second activation is due again.
    world.Advance(AdPacing::kMinPlaySecondsBetween + 1);
    inter.SetActive(true);
    int calls = 0;
    for (const auto& line : world.log()) calls += line.text == "Inter Show Called" ? 1 : 0;
    EXPECT_EQ(calls, 2);

    SceneObject& banner = BuildBannerTrigger(root.transform());
    // Asserted, because the checks below index the first banner.
    ASSERT_EQ(world.ads->Banners().size(), 1u);
    banner.SetActive(false);
    // Switching the trigger off destroys the banner and does not just hide it. The next activation
    // has to request another, and the list keeps the destroyed one, so it grows to 2.
    EXPECT_TRUE(world.ads->Banners()[0]->bDestroyed);
    banner.SetActive(true);
    EXPECT_EQ(world.ads->Banners().size(), 2u);
}

// This scene has no ad manager. Both triggers have to cope with the missing controller without
// logging an error.
TEST(AdTriggers, WithoutAControllerTheyDoNothing) {
    gametest::GameWorld world;
    SceneRegistry::Add("Bare", [] {
        SceneObject& o = SceneObject::Create("Holder");
        BuildBannerTrigger(o.transform());
        BuildInterstitialTrigger(o.transform(), true);
    });
    world.LoadScene("Bare");
    world.Frames(2);
    EXPECT_EQ(world.LogCount(LogLevel::Error), 0);
}

// ---- promotions ----------------------------------------------------------------------------

TEST(Promotions, OnePopupOfThreeIsShownEachEquallyOftenAndItsCloseButtonComesAfterThreeSeconds) {
    std::vector<int> shown(3, 0);
    constexpr int kOpenings = 300;
    for (int run = 0; run < kOpenings; ++run) {
        gametest::GameWorld world(gametest::FreshOptions());
        // Each opening gets its own fixed seed, so the picks vary between openings while the tally
        // is the same on every execution of the test.
        Random::InitState(static_cast<uint32_t>(run * 7919 + 1));
        SceneRegistry::Add("Promo", [] {
            kit::MainCamera();
            Canvas& canvas = kit::MainCanvas();
            BuildPromotions(canvas.transform());
            kit::EventSystem();
        });
        world.LoadScene("Promo");
        world.Frames(1);
        int active = 0;
        for (int i = 0; i < 3; ++i)
            if (world.Find("Canvas/Promotions/Promo" + std::to_string(i + 1))) {
                ++active;
                ++shown[i];
            }
        // Find returns nothing for a popup that is not active, so this count proves that exactly
        // one was chosen.
        ASSERT_EQ(active, 1);
        // The close button and the taps are tried in the first opening only; the other openings
        // serve the tally.
        if (run == 0) {
            PromotionScript& script = *world.Find("Canvas/Promotions")->GetComponent<PromotionScript>();
            // Ready counts from 0 and the object names from 1, so Ready 0 means Promo1.
            const std::string promo = "Canvas/Promotions/Promo" + std::to_string(script.Ready + 1);
            // Stops just short of three seconds, then 0.2 s more takes the popup just past them.
            world.Advance(2.9f);
            EXPECT_EQ(world.Find(promo + "/Card/ButtonClose"), nullptr);
            world.Advance(0.2f);
            ASSERT_NE(world.Find(promo + "/Card/ButtonClose"), nullptr);
            std::vector<std::string> opened;
            // The recorder takes the address in place of a browser. It captures a local vector by
            // reference, so it is removed before that vector goes out of scope.
            Application::SetUrlOpenerForTests([&](const std::string& url) { opened.push_back(url); });
            world.TapObject(promo + "/Card/ButtonPlay");
            Application::SetUrlOpenerForTests(nullptr);
            EXPECT_EQ(opened.size(), 1u);
            world.TapObject(promo + "/Card/ButtonClose");
            EXPECT_EQ(world.Find(promo), nullptr);
        }
    }
    // With 300 openings each popup should come up about 100 times, and 70 to 130 is accepted.
    for (int n : shown) EXPECT_NEAR(n, kOpenings / 3, kOpenings / 10);
}

// ---- analytics -------------------------------------------------------------------------------

struct AnalyticsWorld : gametest::GameWorld {
    // Expects the scripted SDK to be installed already, since the component asks for its
    // dependency check during this call. The returned reference lives as long as the scene does.
    GameAnalytics& Start() {
        SceneRegistry::Add("Analytics", [] { SceneObject::Create("Ad_Manager").AddComponent<GameAnalytics>(); });
        LoadScene("Analytics");
        Frames(1);
        return *World::Find("Ad_Manager")->GetComponent<GameAnalytics>();
    }
};

TEST(Analytics, TheResultOnAWorkerThreadKeepsTheAppOrLogsTheStatus) {
    {
        // The inner scope ends the first world before the second one is built.
        AnalyticsWorld world;
        auto sdk = std::make_shared<platform::ScriptedAnalytics>();
        platform::Analytics::Use(sdk);
        GameAnalytics& analytics = world.Start();
        EXPECT_EQ(sdk->checks(), 1);
        EXPECT_EQ(analytics.app(), nullptr);
        // No frame runs between this call and the check below, so the app must be stored as soon
        // as the worker has delivered the result.
        sdk->CompleteOnWorker(platform::Analytics::DependencyStatus::Available);
        EXPECT_NE(analytics.app(), nullptr);
        EXPECT_EQ(world.LogCount(LogLevel::Error), 0);
    }
    AnalyticsWorld world;
    auto sdk = std::make_shared<platform::ScriptedAnalytics>();
    platform::Analytics::Use(sdk);
    GameAnalytics& analytics = world.Start();
    sdk->CompleteOnWorker(platform::Analytics::DependencyStatus::UnavailableMissing);
    EXPECT_EQ(analytics.app(), nullptr);
    EXPECT_TRUE(world.LogContains("Could not resolve all analytics dependencies: UnavailableMissing"));
}

// A last line without a newline is still returned, and a newline at the end adds no empty entry. A
// file that cannot be opened gives an empty list.
std::vector<std::string> Lines(const std::filesystem::path& file) {
    std::ifstream in(file);
    std::vector<std::string> lines;
    for (std::string line; std::getline(in, line);) lines.push_back(line);
    return lines;
}

TEST(Analytics, TheDemoPlatformAppendsOneEventALineAndADamagedLineNeverStopsTheNextStart) {
    const std::filesystem::path dir = std::filesystem::temp_directory_path() / "inkparlour-analytics-test";
    // Leftovers of an interrupted execution would change both the line count and the session
    // number.
    std::filesystem::remove_all(dir);
    // Plays one start of the app: a new platform object on the same directory, one dependency
    // check, and the object is gone on return. What carries over to the next start is the file
    // alone.
    auto start = [&] {
        platform::JsonLinesAnalytics sdk(dir);
        std::atomic<bool> done = false;
        platform::Analytics::DependencyStatus status{};
        sdk.CheckAndFixDependenciesAsync([&](platform::Analytics::DependencyStatus s) {
            status = s;
            // Set after the status. The atomic store makes the status visible to the waiting
            // thread once it sees done.
            done = true;
        });
        while (!done) std::this_thread::yield();
        EXPECT_EQ(status, platform::Analytics::DependencyStatus::Available);
        EXPECT_NE(sdk.DefaultInstance(), nullptr);
        return sdk.file();
    };
    const auto file = start();
    auto lines = Lines(file);
    ASSERT_EQ(lines.size(), 2u);
    EXPECT_NE(lines[0].find("\"event\":\"first_open\""), std::string::npos);
    EXPECT_NE(lines[1].find("\"event\":\"session_start\",\"session\":1"), std::string::npos);

    // The temporary stream closes at the end of this statement, so the fragment is on disk before
    // the next start. It has no newline, and the next event must not be glued to it.
    std::ofstream(file, std::ios::app) << "{\"time\":\"2026-12-2";  // a run killed mid-line
    start();
    lines = Lines(file);
    // Two lines from the first start, the fragment, and one session_start. A second first_open
    // would make it five.
    ASSERT_EQ(lines.size(), 4u);
    EXPECT_EQ(lines[2], "{\"time\":\"2026-12-2");
    EXPECT_NE(lines[3].find("\"session\":2}"), std::string::npos) << "a whole line of its own";
    std::filesystem::remove_all(dir);
}

}  // namespace
