#include <gtest/gtest.h>

#include "engine/core/SceneRegistry.h"
#include "engine/gfx/Texture2D.h"
#include "game/GameWorld.h"
#include "game/audio/SoundManager.h"
#include "game/state/BlockClicks.h"
#include "game/state/GameData.h"
#include "game/state/LevelTransition.h"

using gametest::GameWorld;

namespace {

// A world that follows a played run starts where a fresh process would: every static
// that outlives scenes is back at its start value, with no line for it in a fixture.
TEST(FreshRun, ANewWorldForgetsTheLastRunsState) {
    {
        GameWorld played;
        played.LoadScene("Intro");
        ASSERT_TRUE(played.WaitForScene("Splash", 5));
        played.Frames(1);
        played.TapObject("Canvas/PrivacyPanel/OkButton");
        ASSERT_TRUE(played.WaitForScene("HomeScene", 10));
        played.Frames(2);
        ASSERT_TRUE(LevelTransition::Instance);
        ASSERT_TRUE(BlockClicks::Instance);
        ASSERT_NE(SoundManager::Instance(), nullptr);
        LevelTransition::Instance->HideSceneAndLoadNext("Select Place");
        GameData::selectedModel = 3;
        GameData::selectedLocation = 2;
        GameData::UradjeneTetovaze[1] = engine::Texture2D::Create(2, 2);
        GameData::UradjeneTetovazeScale[1] = {0.5f, 0.5f, 1};
        GameData::UradjeneTetovazeRotZ[1] = 90;
        GameData::locationRotZ = 90;
        GameData::locationScale = {2, 2, 1};
        SoundManager::soundOn = 0;
        SoundManager::musicOn = 0;
    }
    GameWorld fresh;
    EXPECT_FALSE(LevelTransition::Instance);
    EXPECT_EQ(LevelTransition::nextLevelName, "");
    EXPECT_FALSE(BlockClicks::Instance);
    EXPECT_EQ(SoundManager::Instance(), nullptr);
    EXPECT_EQ(SoundManager::soundOn, 1);
    EXPECT_EQ(SoundManager::musicOn, 1);
    EXPECT_EQ(GameData::selectedModel, 0);
    EXPECT_EQ(GameData::selectedLocation, 0);
    for (int slot = 0; slot < 4; ++slot) {
        EXPECT_EQ(GameData::UradjeneTetovaze[slot], nullptr) << slot;
        EXPECT_EQ(GameData::UradjeneTetovazeScale[slot], (engine::Vector3{0, 0, 0})) << slot;
        EXPECT_EQ(GameData::UradjeneTetovazeRotZ[slot], 0) << slot;
    }
    EXPECT_EQ(GameData::locationRotZ, 0);
    EXPECT_EQ(GameData::locationScale, (engine::Vector3{1, 1, 1}));
    // Only the game's own scenes are registered, none a finished test left behind.
    EXPECT_EQ(engine::SceneRegistry::FirstScene(), "Intro");
}

}  // namespace
