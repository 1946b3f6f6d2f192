#include <gtest/gtest.h>

#include "engine/ui/CanvasGroup.h"
#include "game/checkup/CheckupRig.h"
#include "game/state/BlockClicks.h"
#include "game/state/LevelTransition.h"

using namespace engine;
using checkuptest::Checkup;

namespace {

// The whole check-up as a player plays it, for a woman and a man, on to the body-place
// choice.
TEST(CheckupToSelectPlace, FiveExamsThenNext) {
    for (int model : {2, 3}) {
        Checkup world(model);
        world.FirstStage();
        world.CottonExam();
        world.InjectionExam();
        ASSERT_TRUE(world.AdvanceUntil([&] { return world.Shown("Canvas/Menus/ButtonNext"); }, 1)) << model;
        world.TapObject("Canvas/Menus/ButtonNext");
        EXPECT_TRUE(BlockClicks::Instance->BlockAll->blocksRaycasts) << "input is held at once";
        world.Advance(0.9f);
        EXPECT_NE(LevelTransition::nextLevelName, "Select Place") << "Next waits a second";
        world.Advance(0.2f);
        EXPECT_EQ(LevelTransition::nextLevelName, "Select Place");
        EXPECT_TRUE(world.WaitForScene("Select Place", 2)) << model;
        EXPECT_EQ(world.LogCount(LogLevel::Error), 0);
        EXPECT_EQ(world.LogCount(LogLevel::Warning), 0) << model;
    }
}

}  // namespace
