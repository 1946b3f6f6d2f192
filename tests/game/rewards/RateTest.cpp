/*
 * Plays the rating prompt in a real HomeScene, opened by itself on the sixth start or by its
 * button, with a recorder in place of the system's URL opener. Choosing a star or declining stores
 * "alreadyRated" and removes the button, while Back only closes the prompt.
 */
#include <gtest/gtest.h>

#include <vector>

#include "engine/app/Application.h"
#include "engine/app/Settings.h"
#include "engine/ui/Image.h"
#include "game/SceneStart.h"
#include "game/popup/EscapeButtonManager.h"
#include "game/menu/MenuManager.h"
#include "game/rewards/Rate.h"

using namespace engine;
using gametest::GameWorld;

namespace {

const std::string kStars = "Canvas/PopUps/PopUpRate/AnimationHolder/Body/ContentHolder/StarsHolder/";

struct RateWorld : GameWorld {
    std::vector<std::string> opened;
    // The sixth start: the prompt opens by itself and has finished opening.
    RateWorld() {
        // Must be stored before the scene starts, which is when the prompt decides to open.
        Settings::SetInt("appStartedNumber", 6);
        Application::SetUrlOpenerForTests([this](const std::string& url) { opened.push_back(url); });
        gametest::StartIn(*this, "HomeScene", 1.7f);
    }
    // The opener captures this world, so it must be taken out before the world is gone.
    ~RateWorld() { Application::SetUrlOpenerForTests(nullptr); }
    bool lit(int i) {
        const std::string n = std::to_string(i);
        return Find(kStars + "StarBG" + n + "/Star" + n)->GetComponent<Image>()->enabled();
    }
};

TEST(Rate, ThirdStarLightsThreeOpensTheStoreAndClosesHalfASecondLater) {
    RateWorld world;
    ASSERT_NE(world.Find("Canvas/PopUps/PopUpRate"), nullptr);
    world.TapObject(kStars + "StarBG3");
    for (int i = 1; i <= 5; ++i) EXPECT_EQ(world.lit(i), i <= 3) << "star " << i;
    // The store is opened and the rating stored during the tap itself; only the closing waits.
    ASSERT_EQ(world.opened.size(), 1u);
    EXPECT_TRUE(Application::IsUrlAllowed(world.opened[0]));
    EXPECT_EQ(Settings::GetInt("alreadyRated"), 1);
    EXPECT_EQ(Rate::alreadyRated, 1);
    EXPECT_EQ(world.Find("ButtonRate"), nullptr);

    world.TapObject(kStars + "StarBG5");  // before the close: ignored
    EXPECT_FALSE(world.lit(5));
    EXPECT_EQ(world.opened.size(), 1u);
    // The two waits lie on either side of the half second: still open after 0.3 s, gone after 0.9
    // s.
    world.Advance(0.3f);
    EXPECT_EQ(EscapeButtonManager::Top(), "ClosePopUpMenuEsc*PopUpRate") << "still open";
    world.Advance(0.6f);
    EXPECT_EQ(world.Find("Canvas/PopUps/PopUpRate"), nullptr);
    EXPECT_EQ(EscapeButtonManager::Top(), "ExitGame");
}

TEST(Rate, NoThanksEndsThePromptForGood) {
    RateWorld world;
    world.TapObject("Canvas/PopUps/PopUpRate/AnimationHolder/Body/ContentHolder/ButtonNoThanks");
    EXPECT_EQ(Settings::GetInt("alreadyRated"), 1);
    world.Advance(0.5f);
    EXPECT_EQ(world.Find("Canvas/PopUps/PopUpRate"), nullptr);
    EXPECT_EQ(world.Find("ButtonRate"), nullptr);
    // Declining stores the same flag as rating but opens no address.
    EXPECT_TRUE(world.opened.empty());
}

TEST(Rate, TheRateButtonOpensThePromptUntilRated) {
    GameWorld world;
    // A static flag, so it is set before the scene starts; the prompt must come from the button
    // here.
    MenuManager::bFirstLoadMainScene = false;
    gametest::StartIn(world, "HomeScene");
    world.TapObject("Canvas/ButtonRate");
    EXPECT_NE(world.Find("Canvas/PopUps/PopUpRate"), nullptr);
    world.Advance(0.5f);
    world.PressBack();
    world.Advance(0.5f);
    EXPECT_EQ(world.Find("Canvas/PopUps/PopUpRate"), nullptr);
    // The flag stays 0, so the player can still be asked again.
    EXPECT_EQ(Settings::GetInt("alreadyRated"), 0) << "closing is not declining";
}

}  // namespace
