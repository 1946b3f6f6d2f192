#include <gtest/gtest.h>

#include "engine/app/Settings.h"
#include "engine/audio/AudioSource.h"
#include "engine/core/SceneRegistry.h"
#include "game/GameWorld.h"
#include "game/audio/AudioSceneBuilder.h"
#include "game/audio/SoundManager.h"

using namespace engine;
using gametest::GameWorld;

namespace {

struct WithManager : GameWorld {
    SoundManager* sm = nullptr;
    explicit WithManager(std::function<void()> beforeLoad = {}) {
        if (beforeLoad) beforeLoad();
        SceneRegistry::Add("Sounds", [] { BuildSoundManager(); });
        LoadScene("Sounds");
        sm = SoundManager::Instance();
    }
};

TEST(SoundManagerTest, FirstStartStoresSoundOnAndPlaysTheMusic) {
    WithManager w;
    ASSERT_NE(w.sm, nullptr);
    EXPECT_EQ(Settings::GetInt("SoundOn", -1), 1);
    EXPECT_FALSE(w.sm->ButtonClick->mute);
    EXPECT_TRUE(w.sm->gameplayMusic->isPlaying());
    EXPECT_FLOAT_EQ(w.sm->OriginalMusicVolume, 0.5f);
}

TEST(SoundManagerTest, StoredSwitchesAreHonouredAtStart) {
    WithManager w([] {
        Settings::SetInt("SoundOn", 0);
        Settings::SetInt("MusicOn", 0);
    });
    EXPECT_EQ(SoundManager::soundOn, 0);
    EXPECT_TRUE(w.sm->ButtonClick->mute);
    EXPECT_TRUE(w.sm->gameplayMusic->mute);
    EXPECT_FALSE(w.sm->gameplayMusic->isPlaying());
}

TEST(SoundManagerTest, PlayLeavesAPlayingSourceAloneAndStopAndPlayRestartsIt) {
    WithManager w;
    auto& coins = w.sm->Coins;
    w.sm->Play_Sound(coins);
    w.Advance(0.3f);
    const float played = coins->time();
    w.sm->Play_Sound(coins);
    EXPECT_FLOAT_EQ(coins->time(), played);
    w.sm->StopAndPlay_Sound(coins);
    EXPECT_LT(coins->time(), 0.05f);
    EXPECT_TRUE(coins->isPlaying());
}

TEST(SoundManagerTest, WithEffectsOffNothingStartsButStopAndPlayStillStops) {
    WithManager w;
    w.sm->Play_Sound(w.sm->TattooMachine);
    w.sm->SetSound(false);
    EXPECT_EQ(Settings::GetInt("SoundOn"), 0);
    EXPECT_TRUE(w.sm->Laser->mute);
    w.sm->Play_Sound(w.sm->Laser);
    w.sm->Play_ButtonClick();
    EXPECT_FALSE(w.sm->Laser->isPlaying());
    EXPECT_FALSE(w.sm->ButtonClick->isPlaying());
    w.sm->StopAndPlay_Sound(w.sm->TattooMachine);
    EXPECT_FALSE(w.sm->TattooMachine->isPlaying());
}

TEST(SoundManagerTest, MusicFadesOutInFramesAndComesBackAtItsVolume) {
    WithManager w;
    auto& music = w.sm->gameplayMusic;
    w.sm->Stop_Music();
    for (int frame = 1; frame <= 4; ++frame) {
        w.Frames(1);
        EXPECT_TRUE(music->isPlaying()) << frame;
        EXPECT_NEAR(music->volume, 0.5f - 0.1f * (frame + 1), 1e-4f) << frame;
    }
    w.Frames(1);
    EXPECT_FALSE(music->isPlaying());
    EXPECT_FLOAT_EQ(music->volume, 0.5f);
    w.sm->Play_Music();
    EXPECT_TRUE(music->isPlaying());
}

TEST(SoundManagerTest, PopupHidePlaysAfterItsDelayOnlyIfEffectsWereOn) {
    WithManager w;
    w.sm->Play_PopUpHide(0.4f);
    w.Advance(0.35f);
    EXPECT_FALSE(w.sm->PopUpHide->isPlaying());
    w.Advance(0.1f);
    EXPECT_TRUE(w.sm->PopUpHide->isPlaying());

    w.Advance(1);
    SoundManager::soundOn = 0;
    w.sm->Play_PopUpHide(0.4f);
    w.Advance(0.5f);
    EXPECT_FALSE(w.sm->PopUpHide->isPlaying());
}

TEST(SoundManagerTest, SurvivesSceneLoads) {
    WithManager w;
    SceneRegistry::Add("Elsewhere", [] {});
    w.LoadScene("Elsewhere");
    EXPECT_EQ(SoundManager::Instance(), w.sm);
    EXPECT_TRUE(w.sm->gameplayMusic->isPlaying());
}

}  // namespace
