/*
 * Starts the home screen, or the model selection, in a fresh GameWorld and taps its buttons as a
 * player would. The sound tests compare three things after a press: the stored settings, the state
 * of the SoundManager and the SoundOff mark on the button. The others check that the rate button
 * depends on a stored setting and that Play and Home lead to the carousel and back.
 */
#include <gtest/gtest.h>

#include "engine/app/Settings.h"
#include "engine/audio/AudioSource.h"
#include "game/SceneStart.h"
#include "game/audio/SoundManager.h"
#include "game/menu/MenuManager.h"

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

}  // namespace
