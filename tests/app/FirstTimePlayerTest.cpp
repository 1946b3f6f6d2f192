// A first-time player, as the bot plays: only what is drawn on screen (the middle of the art
// it sees, the hint hand, the lines that say what to do), from the first start through the
// check-up and a customer's four places to the showcase. Every step works at the first
// try or within three; none is passed over for want of its object.
#include <gtest/gtest.h>

#include <algorithm>
#include <string>

#include "app/AutoplayBot.h"
#include "app/AutoplayScript.h"
#include "engine/input/InputSystem.h"
#include "engine/testing/World.h"
#include "game/GameScenes.h"

namespace {

TEST(FirstTimePlayer, PlaysACustomerThroughFourPlacesUsingOnlyWhatIsDrawn) {
    const std::vector<AutoplayBot::Step> script = AutoplayScript();
    const auto showcase = std::find_if(script.begin(), script.end(),
                                       [](const AutoplayBot::Step& s) { return s.shotTag == "showcase-celebration"; });
    ASSERT_NE(showcase, script.end());
    const size_t showcaseStep = static_cast<size_t>(showcase - script.begin());

    engine::testing::World world;
    RegisterGameScenes();
    world.SetDpi(320);
    AutoplayBot& bot = world.engine().AddSystem<AutoplayBot>(*world.engine().GetSystem<engine::InputSystem>(), script,
                                                             AutoplayDismissals());
    world.LoadScene("Intro");
    ASSERT_TRUE(world.AdvanceUntil([&] { return bot.stepsDone() > showcaseStep; }, 900))
        << "stopped at step " << bot.stepsDone() << " of " << showcaseStep << ": " << script[bot.stepsDone()].path;
    EXPECT_LE(bot.mostTries(), 3) << bot.mostTriedStep() << " took " << bot.mostTries() << " tries";
    for (const auto& line : world.log()) {
        // The first visit's popups come only on some days; everything else must be there.
        const bool bOptional = line.text.find("DailyReward") != std::string::npos ||
                               line.text.find("PopUpRate") != std::string::npos;
        const bool bPassedOver = line.text.find("Autoplay: no ") == 0 || line.text.find("nothing to hold") != std::string::npos ||
                                 line.text.find("giving up") != std::string::npos;
        EXPECT_FALSE(bPassedOver && !bOptional) << line.text;
    }
}

}  // namespace
