#include <gtest/gtest.h>

#include "engine/app/Settings.h"
#include "game/SceneStart.h"
#include "game/checkup/CheckupRig.h"
#include "game/state/GameData.h"

using namespace engine;

namespace {

// A first start played as a player does: accept the notice, collect the first daily
// reward, press Play, swipe the carousel on to the second customer, choose them, give the
// check-up and go on to the location screen.
TEST(BootToLocation, PlaysThroughTheCarouselAndTheCheckupToSelectPlace) {
    checkuptest::Checkup world{checkuptest::Checkup::FromBoot{}};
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
    world.Arrived();
    world.FirstStage();
    world.CottonExam();
    world.InjectionExam();
    ASSERT_TRUE(world.AdvanceUntil([&] { return world.Shown("Canvas/Menus/ButtonNext"); }, 1));
    world.TapObject("Canvas/Menus/ButtonNext");
    EXPECT_TRUE(world.WaitForScene("Select Place", 3));
    EXPECT_EQ(Settings::GetInt("LevelReward"), 1);
}

}  // namespace
