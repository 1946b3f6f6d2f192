#include <gtest/gtest.h>

#include <algorithm>
#include <string>
#include <vector>

#include "app/AutoplayBot.h"
#include "app/AutoplayScript.h"
#include "engine/app/Settings.h"
#include "engine/backend/headless/HeadlessBackend.h"
#include "engine/core/SceneManager.h"
#include "engine/core/World.h"
#include "engine/input/InputSystem.h"
#include "game/GameWorld.h"
#include "game/salon/TattooSalonGameplay.h"

// The bot's whole play-through, interrupted once at each of its moments — every scene as
// it first comes up, every phase the salon first reaches — by the focus lost,
// the app paused for a while, resumed and focused again. Each time the bot still plays
// the rest of the game to its end, nothing is logged as an error, and what was stored
// is still in the store. The table grows by itself with the scenes and the bot's script.

namespace {

using namespace engine;
using gametest::GameWorld;

constexpr float kLongestRun = 600;  // game seconds
constexpr float kAwaySeconds = 2.5f;

// One moment of the play-through, as seen from outside: a scene, and in the salon a phase.
struct Moment {
    std::string scene;
    int salonPhase = -1;
    bool operator==(const Moment&) const = default;
};

Moment Now() {
    Moment m{SceneManager::GetActiveSceneName(), -1};
    if (m.scene == "TattooSalon")
        if (auto* salon = World::FindObjectOfType<TattooSalonGameplay>()) m.salonPhase = PhaseNumber(salon->phase());
    return m;
}

std::string Describe(const Moment& m) {
    return m.scene + (m.salonPhase >= 0 ? ", salon phase " + std::to_string(m.salonPhase) : "");
}

struct PlayThrough {
    std::vector<Moment> moments;
    size_t stepsDone = 0;
    bool bFinished = false;
    int errors = 0;
    std::string firstError;
};

// Plays the bot's script from boot; interrupts at the moment numbered `interruptAt`
// (none when negative).
PlayThrough Play(int interruptAt) {
    GameWorld world;
    world.SetDpi(320);
    Settings::SetInt("SoundOn", 0);  // a switch set before, which must stay set
    auto& bot = world.engine().AddSystem<AutoplayBot>(*world.engine().GetSystem<InputSystem>(), AutoplayScript(),
                                                          AutoplayDismissals());
    world.LoadScene("Intro");
    PlayThrough run;
    world.AdvanceUntil(
        [&] {
            const Moment now = Now();
            if (std::find(run.moments.begin(), run.moments.end(), now) == run.moments.end()) {
                run.moments.push_back(now);
                if (static_cast<int>(run.moments.size()) - 1 == interruptAt) {
                    world.LoseFocus();
                    world.backend().Inject({InputEventType::Pause});
                    world.Advance(kAwaySeconds);
                    world.backend().Inject({InputEventType::Resume});
                    world.GainFocus();
                }
            }
            return world.engine().quitRequested();
        },
        kLongestRun);
    run.bFinished = world.engine().quitRequested();
    run.stepsDone = bot.stepsDone();
    for (const auto& line : world.log())
        if (line.level == LogLevel::Error && run.errors++ == 0) run.firstError = line.text;

    // What the store holds on disk, read back as the next start reads it.
    Settings::Close();
    Settings::Open(world.dataDir());
    EXPECT_EQ(Settings::GetInt("SoundOn", -1), 0);
    EXPECT_EQ(Settings::GetInt("concent"), 1);
    EXPECT_EQ(Settings::GetInt("appStartedNumber"), 1);
    return run;
}

TEST(FocusTable, EveryMomentOfThePlayThroughSurvivesTheAppGoingAway) {
    const PlayThrough plain = Play(-1);
    ASSERT_TRUE(plain.bFinished);
    ASSERT_EQ(plain.errors, 0) << plain.firstError;
    const size_t allSteps = AutoplayScript().size();
    for (size_t i = 0; i < plain.moments.size(); ++i) {
        SCOPED_TRACE("away at " + Describe(plain.moments[i]));
        const PlayThrough interrupted = Play(static_cast<int>(i));
        EXPECT_TRUE(interrupted.bFinished);
        EXPECT_EQ(interrupted.errors, 0) << interrupted.firstError;
        EXPECT_EQ(interrupted.stepsDone, plain.stepsDone) << "of " << allSteps;
    }
}

}  // namespace
