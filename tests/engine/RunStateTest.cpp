/*
 * Checks that a testing World puts state living outside scenes back to its start values, for a
 * class registered through RunState and for the scene registry.
 */
#include <gtest/gtest.h>

#include "engine/core/RunState.h"
#include "engine/core/SceneRegistry.h"
#include "engine/testing/World.h"

using namespace engine;

namespace {

// A class with state that outlives scenes, joined by its one RunState member.
class Tally {
public:
    static inline int count = 0;

private:
    static void ResetRunState() { count = 0; }
    // Hands the reset function over during static initialisation, so no test has to register the
    // class.
    static inline const RunState runState{&ResetRunState};
};

TEST(RunState, AWorldStartsAndEndsWithEveryRegisteredClassAtItsStartValues) {
    // The 5 is set before a world exists, so its construction must clear it; the 7 is left to its
    // destruction.
    Tally::count = 5;
    {
        engine::testing::World world;
        EXPECT_EQ(Tally::count, 0);
        Tally::count = 7;
    }
    EXPECT_EQ(Tally::count, 0);
}

TEST(RunState, AWorldStartsWithNoSceneRegistered) {
    {
        engine::testing::World world;
        SceneRegistry::Add("Left behind", [] {});
    }
    engine::testing::World world;
    EXPECT_EQ(SceneRegistry::Find("Left behind"), nullptr);
    EXPECT_TRUE(SceneRegistry::Names().empty());
}

}  // namespace
