#pragma once
// The harness with the game's scenes registered; the base world has put the game's
// process-wide state back to that of a fresh start.
#include "engine/core/SceneManager.h"
#include "engine/core/World.h"
#include "engine/testing/World.h"
#include "game/GameScenes.h"

namespace gametest {

inline engine::testing::World::Options FreshOptions(std::string dataDir = {}) {
    engine::testing::World::Options o;
    o.dataDir = std::move(dataDir);
    return o;
}

struct GameWorld : engine::testing::World {
    explicit GameWorld(Options options = FreshOptions()) : engine::testing::World(std::move(options)) {
        RegisterGameScenes();
    }

    bool InScene(const std::string& name) const { return engine::SceneManager::GetActiveSceneName() == name; }
    bool WaitForScene(const std::string& name, float maxSeconds) {
        return AdvanceUntil([&] { return InScene(name); }, maxSeconds);
    }
};

}  // namespace gametest
