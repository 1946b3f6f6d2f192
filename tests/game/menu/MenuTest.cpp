/*
 * Drives the menus by taps and back-key presses and checks how popups open and close, what the
 * back key does, and what the first home visit offers. A popup blocks input through
 * Canvas/BlockAll while it animates, so the tests advance the world past the animation before the
 * next tap. EscapeButtonManager keeps a stack of actions whose top entry is what the back key
 * runs. That stack, MenuManager::bFirstLoadMainScene, Time::timeScale and Settings are reached
 * statically, not through a scene object, so a test sets the values it depends on before it starts
 * a scene.
 */
#include <gtest/gtest.h>

#include "engine/app/Application.h"
#include "engine/app/Settings.h"
#include "engine/audio/AudioSource.h"
#include "engine/core/Time.h"
#include "engine/core/World.h"
#include "engine/ui/CanvasGroup.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Text.h"
#include "game/SceneStart.h"
#include "game/audio/SoundManager.h"
#include "game/popup/EscapeButtonManager.h"
#include "game/menu/MenuManager.h"
#include "game/rewards/DailyRewards.h"
#include "game/rewards/LocalClock.h"
#include "game/state/GameData.h"

using namespace engine;
using gametest::GameWorld;

namespace {

constexpr float kOpenSeconds = 0.4f;   // the popup's open animation, with a frame to spare
// Must stay below 0.4 s: the back-key test waits this long and then expects that the hide sound
// has not yet started.
constexpr float kCloseSeconds = 0.3f;

struct HomeWorld : GameWorld {
    // A home visit after the run's first, so no popup comes up on its own.
    HomeWorld() {
        // Has to be cleared before the scene starts, because a first visit holds input for over a
        // second and may open the rate prompt or the daily reward.
        MenuManager::bFirstLoadMainScene = false;
        gametest::StartIn(*this, "HomeScene");
    }
    bool blocked() { return Find("Canvas/BlockAll")->GetComponent<CanvasGroup>()->blocksRaycasts; }
    MenuManager& menus() { return *Find("Canvas")->GetComponent<MenuManager>(); }
};

TEST(Popup, OpensAndClosesWithInputBlockedWhileItsAnimationsPlay) {
    HomeWorld world;
    world.TapObject("Canvas/ButtonMoreGames");
    ASSERT_NE(world.Find("Canvas/PopUps/PopUpMoreGames"), nullptr);
    EXPECT_TRUE(world.blocked());
    // An entry is a method name, a star and its argument. It lies above the home screen's
    // ExitGame, so the back key closes the popup before it can quit.
    EXPECT_EQ(EscapeButtonManager::Top(), "ClosePopUpMenuEsc*PopUpMoreGames");
    world.Advance(kOpenSeconds);
    EXPECT_FALSE(world.blocked());

    world.TapObject("Canvas/PopUps/PopUpMoreGames/AnimationHolder/Body/ButtonClose");
    EXPECT_TRUE(world.blocked());
    // The popup stays in the scene until its closing animation has played, and input stays blocked
    // for that time.
    EXPECT_NE(world.Find("Canvas/PopUps/PopUpMoreGames"), nullptr);
    world.Advance(kCloseSeconds);
    EXPECT_FALSE(world.blocked());
    EXPECT_EQ(world.Find("Canvas/PopUps/PopUpMoreGames"), nullptr);
    EXPECT_EQ(EscapeButtonManager::Top(), "ExitGame");
}

TEST(Popup, MoreGamesOpensTheMakersStorePage) {
    HomeWorld world;
    std::vector<std::string> opened;
    Application::SetUrlOpenerForTests([&](const std::string& url) { opened.push_back(url); });
    world.TapObject("Canvas/ButtonMoreGames");
    world.Advance(kOpenSeconds);
    world.TapObject("Canvas/PopUps/PopUpMoreGames/AnimationHolder/Body/ContentHolder/Game2");
    // Reset before the assertions, since a failing ASSERT leaves the test at once and the opener
    // would keep a reference to the destroyed `opened`.
    Application::SetUrlOpenerForTests(nullptr);
    ASSERT_EQ(opened.size(), 1u);
    EXPECT_EQ(opened[0], world.menus().moreGamesUrl);
    EXPECT_TRUE(Application::IsUrlAllowed(opened[0]));
}

// Every screen that draws a More-games button opens the maker's games from it as the home
// screen does. Over play (the check-up, the salon, the picture) game time stands still
// from the press until the popup has closed, by its own button or by the back key, and
// the popup still opens, closes and gives touch back meanwhile.
TEST(Popup, MoreGamesOpensOnEveryScreenThatDrawsItAndHoldsGameTimeWhileOpen) {
    struct Case {
        const char* scene;
        const char* button;
        bool bBackKey;
    } cases[] = {
        {"Hospital", "Canvas/Menus/ButtonMoreGames", false},
        {"Hospital", "Canvas/Menus/ButtonMoreGames", true},
        {"TattooSalon", "Canvas/ButtonMoreGames", true},
        {"TattooSalon", "Canvas/ButtonMoreGames", false},
        {"TattooPicture", "Canvas/ButtonMoreGames", false},
    };
    constexpr const char* kPopup = "Canvas/PopUps/PopUpMoreGames";
    for (const Case& c : cases) {
        GameWorld world;
        GameData::selectedModel = 0;
        GameData::selectedLocation = 1;
        // The wait has to outlast the scene's opening, as a tap made while input is still blocked
        // would not reach the button; the picture scene blocks it for more than 1.4 s.
        gametest::StartIn(world, c.scene, 2.5f);
        auto blocked = [&] { return world.Find("Canvas/BlockAll")->GetComponent<CanvasGroup>()->blocksRaycasts; };
        world.TapObject(c.button);
        ASSERT_NE(world.Find(kPopup), nullptr) << c.scene;
        EXPECT_TRUE(blocked()) << c.scene;
        EXPECT_EQ(Time::timeScale, 0) << c.scene;
        EXPECT_EQ(EscapeButtonManager::Top(), "ClosePopUpMenuEsc*PopUpMoreGames") << c.scene;
        // With the time scale at 0 the opening animation still has to finish, so it cannot run on
        // scaled game time.
        world.Advance(kOpenSeconds);
        EXPECT_FALSE(blocked()) << c.scene << ": opened while time stands still";
        const float gameTime = Time::time;
        // The world runs on for a second here while Time::time must not move at all, hence the
        // exact comparison.
        world.Advance(1);
        EXPECT_EQ(Time::time, gameTime) << c.scene;

        if (c.bBackKey)
            world.PressBack();
        else
            world.TapObject(std::string(kPopup) + "/AnimationHolder/Body/ButtonClose");
        world.Advance(kCloseSeconds);
        EXPECT_EQ(world.Find(kPopup), nullptr) << c.scene << (c.bBackKey ? " by the back key" : " by its button");
        EXPECT_EQ(Time::timeScale, 1) << c.scene;
        EXPECT_FALSE(blocked()) << c.scene;
        EXPECT_TRUE(world.InScene(c.scene));
    }
}

// Counted from the first press: the popup is gone by 0.3 s, the hide sound starts at 0.4 s, a
// press at about 1.4 s is ignored, and one at 2 s quits.
TEST(BackButton, ClosesThePopupThenIsLockedForTwoSecondsThenQuitsFromHome) {
    HomeWorld world;
    world.TapObject("Canvas/ButtonMoreGames");
    world.Advance(kOpenSeconds);
    SoundManager& sm = *SoundManager::Instance();

    world.PressBack();
    const float pressed = world.elapsed();
    world.Advance(kCloseSeconds);
    EXPECT_EQ(world.Find("Canvas/PopUps/PopUpMoreGames"), nullptr);
    EXPECT_FALSE(sm.PopUpHide->isPlaying()) << "the hide sound waits 0.4 s";
    // Waits are measured from `pressed` rather than added up, so time used by earlier steps is
    // counted. After 0.3 s this leaves 0.1 s and one frame, enough for the sound to start.
    world.Advance(0.4f - (world.elapsed() - pressed) + world.frameSeconds());
    EXPECT_TRUE(sm.PopUpHide->isPlaying());

    world.Advance(1.0f);
    world.PressBack();  // still within 2 s of the first press
    EXPECT_FALSE(world.engine().quitRequested());
    // About 0.6 s remain. The ignored press must not start the two seconds anew, or the next press
    // would be ignored as well.
    world.Advance(2.0f - (world.elapsed() - pressed));
    world.PressBack();
    EXPECT_TRUE(world.engine().quitRequested());
}

// This scene puts nothing on the stack, so the back key must cope with an empty one and neither
// quit nor leave the scene.
TEST(BackButton, OnTheCarouselWithNothingOpenDoesNothing) {
    GameWorld world;
    gametest::StartIn(world, "SelectModel");
    EXPECT_TRUE(EscapeButtonManager::EscapeButonFunctionStack.empty());
    world.PressBack();
    world.Advance(0.5f);
    EXPECT_FALSE(world.engine().quitRequested());
    EXPECT_TRUE(world.InScene("SelectModel"));
}

TEST(BackButton, EverySceneLoadClearsTheStack) {
    HomeWorld world;
    world.TapObject("Canvas/ButtonMoreGames");
    world.Advance(kOpenSeconds);
    // The two entries are ExitGame and, above it, the popup's own; left in place after a load, the
    // latter would name a popup of the scene just left.
    ASSERT_EQ(EscapeButtonManager::EscapeButonFunctionStack.size(), 2u);
    world.LoadScene("SelectModel");
    EXPECT_TRUE(EscapeButtonManager::EscapeButonFunctionStack.empty());
    world.LoadScene("HomeScene");
    EXPECT_EQ(EscapeButtonManager::EscapeButonFunctionStack, std::vector<std::string>{"ExitGame"});
}

TEST(MenuManager, MessagePopupShowsItsTextsAndOpens) {
    HomeWorld world;
    world.menus().ShowPopUpMessage("Saved", "Your design is in the book.");
    const char* body = "Canvas/PopUps/PopUpMessage/AnimationHolder/Body/";
    ASSERT_NE(world.Find("Canvas/PopUps/PopUpMessage"), nullptr);
    EXPECT_EQ(world.Find(std::string(body) + "HeaderHolder/TextHeader")->GetComponent<Text>()->text, "Saved");
    EXPECT_EQ(world.Find(std::string(body) + "ContentHolder/TextBG/TextMessage")->GetComponent<Text>()->text,
              "Your design is in the book.");
    // The button can be tapped only after the opening animation, since input is blocked until
    // then.
    world.Advance(kOpenSeconds);
    world.TapObject(std::string(body) + "ContentHolder/ButtonOk");
    world.Advance(kCloseSeconds);
    EXPECT_EQ(world.Find("Canvas/PopUps/PopUpMessage"), nullptr);
}

TEST(MenuManager, LoadSceneLogsWhatItCannotLoad) {
    HomeWorld world;
    world.menus().LoadScene("");
    EXPECT_TRUE(world.LogContains("Can't load scene: Level name to set"));
    world.menus().LoadScene("Nowhere");
    EXPECT_TRUE(world.LogContains("Can't load scene: "));
    // A load takes effect on a following frame, so one must pass before the test can tell that the
    // two refused names left the home scene in place.
    world.Frames(1);
    EXPECT_TRUE(world.InScene("HomeScene"));
    world.menus().LoadScene("SelectModel");
    world.Frames(1);
    EXPECT_TRUE(world.InScene("SelectModel"));
}

// The first home visit of a run offers at most one popup: the rate prompt from the sixth
// start until the player rated or declined, else the daily reward when it is due.
TEST(FirstHomeVisit, OffersTheRatePromptOrTheDailyRewardNeverBoth) {
    struct Case {
        int starts;
        int alreadyRated;
        bool bRewardDue;
        bool bRate, bReward;
    } cases[] = {
        {5, 0, false, false, false}, {6, 0, false, true, false}, {9, 0, true, true, false},
        {6, 1, false, false, false}, {6, 1, true, false, true},  {2, 0, true, false, true},
    };
    for (const Case& c : cases) {
        GameWorld world;
        Settings::SetInt("appStartedNumber", c.starts);
        if (c.alreadyRated) Settings::SetInt("alreadyRated", 1);
        // A reward falls due by calendar day, not after 24 hours. At 10:00 on the 24th, 20:00 on
        // the 23rd is only 14 hours ago but due, while 08:00 the same morning is not.
        LocalClock::SetNowForTests(LocalDateTime{2026, 12, 24, 10, 0, 0});
        Settings::SetString("VremeIzlaska", c.bRewardDue ? "2026-12-23 20:00:00" : "2026-12-24 08:00:00");
        // Settings and clock are set before this start, as the visit's check reads them. The check
        // comes at 0.5 s, so 0.45 s falls just before it and the further 0.1 s just after.
        gametest::StartIn(world, "HomeScene", 0.45f);
        EXPECT_EQ(world.Find("Canvas/PopUps/PopUpRate"), nullptr) << "not before 0.5 s";
        world.Advance(0.1f);
        // The daily reward is in the scene even when closed, so its position tells whether it is
        // open; the rate prompt can be found only once it has been opened.
        const auto* reward = world.Find("Canvas/PopUps/DailyReward")->transformAs<RectTransform>();
        EXPECT_EQ(world.Find("Canvas/PopUps/PopUpRate") != nullptr, c.bRate) << c.starts << " starts";
        EXPECT_EQ(reward->anchoredPosition().y == DailyRewards::kOpenPositionY, c.bReward) << c.starts << " starts";
        if (c.bRate) {
            // Showing the prompt sets the count back to 0, so it has to climb to six again before
            // another offer. Without the prompt the count is left as it was.
            EXPECT_EQ(Settings::GetInt("appStartedNumber", -1), 0);
        } else {
            EXPECT_EQ(Settings::GetInt("appStartedNumber", -1), c.starts);
        }
        EXPECT_TRUE(world.LogContains("appStartedNumber " + std::to_string(c.starts)));
        EXPECT_FALSE(MenuManager::bFirstLoadMainScene);
    }
}

TEST(FirstHomeVisit, HoldsInputUntilTheCheckIsDoneAndRunsOncePerRun) {
    GameWorld world;
    Settings::SetInt("appStartedNumber", 6);
    // At 0.6 s the check has run and the prompt has begun to open, but input is held until 0.5 +
    // 1.1 = 1.6 s, which the next wait reaches.
    gametest::StartIn(world, "HomeScene", 0.6f);
    auto blocked = [&] { return world.Find("Canvas/BlockAll")->GetComponent<CanvasGroup>()->blocksRaycasts; };
    EXPECT_TRUE(blocked()) << "the prompt is opening";
    world.Advance(1.0f);  // past 0.5 + 1.1 s
    EXPECT_FALSE(blocked());
    world.TapObject("Canvas/PopUps/PopUpRate/AnimationHolder/Body/ContentHolder/ButtonNoThanks");
    // Declining is stored under the same key as rating, so either answer ends the offers for good.
    EXPECT_EQ(Settings::GetInt("alreadyRated"), 1);

    world.LoadScene("SelectModel");
    Settings::SetInt("appStartedNumber", 6);
    world.LoadScene("HomeScene");
    world.Advance(1.0f);
    EXPECT_EQ(world.Find("Canvas/PopUps/PopUpRate"), nullptr) << "only the first visit of a run";
}

}  // namespace
