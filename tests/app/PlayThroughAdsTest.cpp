#include <gtest/gtest.h>

#include <sstream>
#include <string>

#include "app/GameProcess.h"

// The bot's whole play-through, as a player meets its full-screen ads: none before the
// first finished tattoo, and few enough that the game stays the point.

namespace {

using apptest::RunGame;
using apptest::TempDir;

TEST(PlayThroughAds, TheBotMeetsAtMostTwoInterstitialsAndNoneBeforeItsFirstTattoo) {
    TempDir tmp;
    const auto run = RunGame({"--headless", "--autoplay", "--seed", "3", "--data-dir", tmp / "data"}, tmp / "run.log");
    ASSERT_TRUE(run.bExited && run.code == 0) << run.output;

    std::istringstream lines(run.output);
    std::string line;
    int shown = 0, held = 0;
    bool bPictureSeen = false;
    while (std::getline(lines, line)) {
        if (line.find("tap Canvas/ButtonSave") != std::string::npos) bPictureSeen = true;
        if (line == "[info] Inter Show Called") {
            EXPECT_TRUE(bPictureSeen) << "an interstitial before the first finished picture";
            ++shown;
        }
        held += line == "[info] Interstitial not due yet" ? 1 : 0;
    }
    EXPECT_GE(shown, 1) << run.output;
    EXPECT_LE(shown, 2) << run.output;
    EXPECT_GE(held, 1) << "every picture of the run asked: the pacing never held one back";
}

}  // namespace
