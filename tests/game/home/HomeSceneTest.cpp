#include <gtest/gtest.h>

#include "engine/app/Settings.h"
#include "engine/audio/AudioSource.h"
#include "engine/ui/RectTransformUtility.h"
#include "engine/ui/Text.h"
#include "game/SceneStart.h"
#include "game/audio/SoundManager.h"
#include "game/menu/MenuManager.h"
#include "game/progress/SavedProgress.h"
#include "game/widgets/ContinuousScaleAnimation.h"

using namespace engine;
using gametest::GameWorld;

namespace {

// The home screen and the model selection share the one sound button: effects and music
// go off and on together and both are stored at once.
TEST(SoundButton, TogglesEffectsAndMusicTogetherAndStoresBothKeys) {
    for (const char* scene : {"HomeScene", "SelectModel"}) {
        GameWorld world;
        // A run whose first home visit is already behind it: no popup comes up.
        MenuManager::bFirstLoadMainScene = false;
        gametest::StartIn(world, scene);
        SoundManager& sm = *SoundManager::Instance();
        ASSERT_TRUE(sm.gameplayMusic->isPlaying());

        world.TapObject("Canvas/ButtonSound");
        // The default of -1 tells a key that was never stored from one stored as 0.
        EXPECT_EQ(Settings::GetInt("SoundOn", -1), 0) << scene;
        EXPECT_EQ(Settings::GetInt("MusicOn", -1), 0) << scene;
        EXPECT_TRUE(sm.ButtonClick->mute) << scene;
        EXPECT_NE(world.Find("Canvas/ButtonSound/SoundOff"), nullptr) << scene;
        // The music fades out instead of stopping at once, so it is checked half a second later.
        // Switched on again, it must be playing right after the tap.
        world.Advance(0.5f);
        EXPECT_FALSE(sm.gameplayMusic->isPlaying()) << "faded out, " << scene;

        world.TapObject("Canvas/ButtonSound");
        EXPECT_EQ(Settings::GetInt("SoundOn", -1), 1) << scene;
        EXPECT_EQ(Settings::GetInt("MusicOn", -1), 1) << scene;
        EXPECT_FALSE(sm.ButtonClick->mute) << scene;
        EXPECT_TRUE(sm.gameplayMusic->isPlaying()) << scene;
        EXPECT_EQ(world.Find("Canvas/ButtonSound/SoundOff"), nullptr) << scene;
    }
}

TEST(SoundButton, IsLockedForAMomentAfterAPress) {
    GameWorld world;
    MenuManager::bFirstLoadMainScene = false;
    gametest::StartIn(world, "HomeScene");
    world.TapObject("Canvas/ButtonSound");
    // Had this press counted, it would have switched the sound back on and soundOn would be 1. The
    // third press, after 0.3 s, does count.
    world.TapObject("Canvas/ButtonSound");  // inside the 0.3 s block
    EXPECT_EQ(SoundManager::soundOn, 0);
    world.Advance(0.3f);
    world.TapObject("Canvas/ButtonSound");
    EXPECT_EQ(SoundManager::soundOn, 1);
}

TEST(HomeScene, RateButtonIsGoneOnceRated) {
    for (int rated : {0, 1}) {
        GameWorld world;
        // Stored before the scene starts, because the button's presence is checked straight after
        // the start.
        Settings::SetInt("alreadyRated", rated);
        gametest::StartIn(world, "HomeScene");
        EXPECT_EQ(world.Find("Canvas/ButtonRate") != nullptr, rated == 0) << rated;
    }
}

TEST(HomeScene, PlayLeadsToTheCustomerCarousel) {
    GameWorld world;
    MenuManager::bFirstLoadMainScene = false;
    gametest::StartIn(world, "HomeScene");
    world.TapObject("Canvas/PlayButton");
    ASSERT_TRUE(world.WaitForScene("SelectModel", 3));
    world.Advance(1.1f);
    world.TapObject("Canvas/ButtonHome");
    EXPECT_TRUE(world.WaitForScene("HomeScene", 3));
}

bool Overlap(const Rect& a, const Rect& b) {
    return a.x < b.xMax() && b.x < a.xMax() && a.y < b.yMax() && b.y < a.yMax();
}

// "Continue with <name>" covers nothing else on the home screen: no button (the Play disc
// at the top of its pulse), not the logo, not the chair or the ink cart of the room; and
// the longest name fits on the pill on one line.
TEST(HomeScene, TheContinueButtonCoversNothingElseOnTheScreen) {
    GameWorld world;
    MenuManager::bFirstLoadMainScene = false;
    Settings::SetInt(SavedProgress::kCustomerKey, 2);  // Zara: the longest label
    gametest::StartIn(world, "HomeScene");
    SceneObject* resume = world.Find("Canvas/ButtonContinue");
    ASSERT_TRUE(resume && resume->activeInHierarchy());
    const Rect button = RectTransformUtility::ScreenRectOf(*resume);
    EXPECT_EQ(world.Find("Canvas/ButtonContinue/Label")->GetComponent<Text>()->lineCount(), 1);

    SceneObject& play = *world.Find("Canvas/PlayButton");
    const float grow = 1 + play.GetComponent<ContinuousScaleAnimation>()->scaleFactor;
    const Rect disc = RectTransformUtility::ScreenRectOf(play);
    const Vector2 half = disc.size() * (grow / 2);
    EXPECT_FALSE(Overlap(button, Rect::MinMax(disc.center() - half, disc.center() + half))) << "the Play disc";
    for (const char* other : {"Canvas/Logo", "Canvas/ButtonSound", "Canvas/ButtonRate", "Canvas/ButtonGallery",
                              "Canvas/ButtonMoreGames", "Canvas/ButtonPrivacyOptions", "Canvas/CoinCounter"})
        EXPECT_FALSE(Overlap(button, RectTransformUtility::ScreenRectOf(*world.Find(other)))) << other;

    // The chair and the cart, in the room's own pixels (720 x 1280, from its top left).
    const Rect room = RectTransformUtility::ScreenRectOf(*world.Find("Canvas/Background"));
    const auto inRoom = [&](float left, float top, float right, float bottom) {
        const float k = room.width / 720;
        return Rect::MinMax({room.x + left * k, room.yMax() - bottom * k}, {room.x + right * k, room.yMax() - top * k});
    };
    EXPECT_FALSE(Overlap(button, inRoom(76, 630, 400, 1050))) << "the chair";
    EXPECT_FALSE(Overlap(button, inRoom(480, 756, 690, 1046))) << "the ink cart";
}

}  // namespace
