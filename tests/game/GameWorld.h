/*
 * Clears the game's static state on the way into the base constructor, then registers the scenes,
 * so a test can load one by name and advance until another is active.
 */
#pragma once
// The harness with the game's scenes registered and the game's process-wide state back
// to that of a fresh start.
#include "engine/core/SceneManager.h"
#include "engine/core/World.h"
#include "engine/testing/World.h"
#include "game/GameScenes.h"
#include "game/audio/SoundManager.h"
#include "game/menu/EscapeButtonManager.h"
#include "game/menu/MenuManager.h"
#include "game/rewards/DailyRewards.h"
#include "game/rewards/LocalClock.h"
#include "game/rewards/Rate.h"
#include "game/state/GameData.h"
#include "game/state/LevelTransition.h"

namespace gametest {

inline engine::testing::World::Options FreshOptions(std::string dataDir = {}) {
    engine::testing::World::Options o;
    o.dataDir = std::move(dataDir);
    return o;
}

struct GameWorld : engine::testing::World {
    // The reset sits in the base initialiser because a base is built before this body runs: the
    // statics are cleared before the harness world exists.
    explicit GameWorld(Options options = FreshOptions()) : engine::testing::World(ResetStatics(std::move(options))) {
        RegisterGameScenes();
    }

    bool InScene(const std::string& name) const { return engine::SceneManager::GetActiveSceneName() == name; }
    // The whole name must match, so "Select Place" needs its space.
    bool WaitForScene(const std::string& name, float maxSeconds) {
        return AdvanceUntil([&] { return InScene(name); }, maxSeconds);
    }

private:
    // Static, as no object exists yet when it runs; it returns the options unchanged to serve as
    // the base's argument. Statics outlive a test, so a value not reset here carries into the next
    // one in the same process.
    static Options ResetStatics(Options o) {
        GameData::ResetRunState();
        LevelTransition::nextLevelName.clear();
        SoundManager::soundOn = 1;
        SoundManager::musicOn = 1;
        EscapeButtonManager::ResetRunState();
        MenuManager::ResetRunState();
        Rate::ResetRunState();
        DailyRewards::ResetRunState();
        LocalClock::ResetRunState();
        return o;
    }
};

}  // namespace gametest
