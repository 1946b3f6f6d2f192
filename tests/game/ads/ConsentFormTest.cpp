/*
 * Walks the consent form through the real scenes: from the home screen's privacy button to the
 * form, then back by a choice or by the back key. What links the scenes is one stored setting,
 * which the form shows when it opens and writes when a button is tapped.
 */
#include <gtest/gtest.h>

#include "engine/app/Settings.h"
#include "game/SceneStart.h"
#include "game/ads/ConsentForm.h"
#include "game/ads/GoogleAdMobController.h"
#include "game/menu/MenuManager.h"

using namespace engine;
using gametest::GameWorld;

namespace {

// The home screen after the notice was accepted, with the ad controller running.
struct HomeWithAds : GameWorld {
    HomeWithAds() {
        Settings::SetInt("concent", 1);
        // The flag is static and outlives a world, so it is set again for each one.
        MenuManager::bFirstLoadMainScene = false;
        LoadScene("Intro");
        Frames(1);
        LoadScene("Splash");
        Frames(3);
        gametest::StartIn(*this, "HomeScene");
    }
};

TEST(ConsentForm, TheHomeScreensPrivacyButtonOpensItAndAChoiceIsStoredOnTheWayBackHome) {
    struct Case {
        const char* button;
        int stored;
    };
    for (const Case& c : {Case{"ButtonPersonalised", ConsentForm::kPersonalised},
                          Case{"ButtonNonPersonalised", ConsentForm::kNonPersonalised}}) {
        // A new world for each button: the second pass must also open with nothing chosen, so the
        // first pass's choice may not carry over.
        HomeWithAds world;
        ASSERT_NE(GoogleAdMobController::instance.Get(), nullptr);
        world.TapObject("Canvas/ButtonPrivacyOptions");
        ASSERT_TRUE(world.WaitForScene("GoogleUmpScene", 1)) << c.button;
        world.Advance(1.1f);
        EXPECT_EQ(world.Find("Canvas/ConsentPanel/ButtonPersonalised/Chosen"), nullptr) << "nothing chosen yet";
        world.TapObject(std::string("Canvas/ConsentPanel/") + c.button);
        EXPECT_EQ(Settings::GetInt(ConsentForm::kConsentKey), c.stored) << c.button;
        EXPECT_TRUE(world.WaitForScene("HomeScene", 3)) << c.button;
    }
}

TEST(ConsentForm, BackReturnsHomeAndKeepsTheStoredChoice) {
    HomeWithAds world;
    // Stored before the form opens, because the form has to mark it on opening.
    Settings::SetInt(ConsentForm::kConsentKey, ConsentForm::kNonPersonalised);
    world.TapObject("Canvas/ButtonPrivacyOptions");
    ASSERT_TRUE(world.WaitForScene("GoogleUmpScene", 1));
    world.Advance(1.1f);
    EXPECT_NE(world.Find("Canvas/ConsentPanel/ButtonNonPersonalised/Chosen"), nullptr) << "the stored choice is shown";
    world.PressBack();
    EXPECT_TRUE(world.WaitForScene("HomeScene", 3));
    EXPECT_EQ(Settings::GetInt(ConsentForm::kConsentKey), ConsentForm::kNonPersonalised);
}

}  // namespace
