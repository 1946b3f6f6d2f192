#include <gtest/gtest.h>

#include "engine/app/Settings.h"
#include "engine/core/SceneRegistry.h"
#include "game/kit/SceneKit.h"
#include "game/SceneStart.h"
#include "game/state/GameData.h"
#include "game/state/LevelTransition.h"

using namespace engine;
using gametest::GameWorld;

namespace {

// A first start played as a player does: accept the notice, collect the first daily
// reward, press Play, swipe the carousel on to the second customer, choose them, and go
// on from the check-up to the location screen; while the game has none, to the salon
// at the first place, not to a Next that leads nowhere.
class BootToLocation : public ::testing::TestWithParam<bool> {};

TEST_P(BootToLocation, PlaysThroughTheCarouselToSelectPlace) {
    const bool bLocationScreen = GetParam();
    if (!bLocationScreen && SceneRegistry::Find("Select Place"))
        GTEST_SKIP() << "an earlier test of this process registered a location screen";
    GameWorld world;
    if (bLocationScreen) SceneRegistry::Add("Select Place", [] { kit::MainCamera(); });
    world.SetDpi(320);
    world.LoadScene("Intro");
    ASSERT_TRUE(world.WaitForScene("Splash", 5));
    world.Advance(0.5f);
    world.TapObject("Canvas/PrivacyPanel/OkButton");
    ASSERT_TRUE(world.WaitForScene("HomeScene", 10));

    world.Advance(1.7f);
    world.TapObject("Canvas/PopUps/DailyReward/Content/AnimationHolder/Body/ButtonCollect");
    world.Advance(1.6f);
    world.TapObject("Canvas/PlayButton");
    ASSERT_TRUE(world.WaitForScene("SelectModel", 3));
    world.Advance(1.1f);

    const Vector2 first = world.ScreenPointOf(*world.Find("Canvas/Carousel/ContentHolder/Model0"));
    world.Press(first);
    world.DragTo(first + Vector2{-330, 0}, 0.3f);
    world.Release();
    world.Advance(1.5f);
    world.TapObject("Canvas/Carousel/ContentHolder/Model1");
    EXPECT_EQ(GameData::selectedModel, 1);

    ASSERT_TRUE(world.WaitForScene("Hospital", 3));
    world.Advance(1.1f);
    world.TapObject("Canvas/ButtonNext");
    EXPECT_TRUE(world.WaitForScene(bLocationScreen ? "Select Place" : "TattooSalon", 3));
    EXPECT_EQ(GameData::selectedLocation, bLocationScreen ? 0 : 1);
    EXPECT_EQ(world.LogCount(LogLevel::Error), 0);
    EXPECT_EQ(Settings::GetInt("LevelReward"), 1);
}

INSTANTIATE_TEST_SUITE_P(WithAndWithoutTheLocationScreen, BootToLocation, ::testing::Bool());

}  // namespace
