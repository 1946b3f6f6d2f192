#include "app/Monkey.h"

#include <gtest/gtest.h>

#include <string>

#include "engine/core/Behaviour.h"
#include "engine/core/Log.h"
#include "engine/core/SceneObject.h"
#include "engine/core/SceneRegistry.h"
#include "engine/input/InputSystem.h"
#include "engine/testing/World.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/Image.h"
#include "game/kit/SceneKit.h"

// The monkey's own faults, each on a tiny scene made to have it: a button that logs an
// error, a screen whose one button is covered for good, a screen with no way out. Each
// is reported with the frame and the seed.

namespace {

using namespace engine;

class Complainer : public Behaviour {
public:
    Complainer() { Answer("Complain", &Complainer::Complain); }
    void Complain() { Log::Error("a click nobody expected"); }
};

// A camera, an interface with one button in the middle and, when asked, a cover over all.
void OneButton(bool bComplains, bool bCovered) {
    kit::MainCamera();
    Canvas& canvas = kit::MainCanvas();
    kit::EventSystem();
    SceneObject& owner = canvas.gameObject();
    if (bComplains) owner.AddComponent<Complainer>();
    kit::Button(canvas.transform(), "Button", "ui/button_round", {0, 0}, owner, bComplains ? "Complain" : "",
                {}, {200, 200});
    if (bCovered) kit::FullScreenImage(canvas.transform(), "Cover", "ui/home_background");
}

struct Case {
    const char* scene;
    bool bComplains, bCovered;
    const char* fault;
};

class MonkeyFaults : public ::testing::TestWithParam<Case> {};

TEST_P(MonkeyFaults, AreReportedWithTheFrameAndTheSeed) {
    const Case c = GetParam();
    engine::testing::World world;
    SceneRegistry::Add(c.scene, [c] { OneButton(c.bComplains, c.bCovered); });
    world.engine().AddSystem<Monkey>(*world.engine().GetSystem<InputSystem>(),
                                     std::vector<AutoplayBot::Step>{}, 9u, 20000);
    world.LoadScene(c.scene);
    world.AdvanceUntil([&] { return world.engine().quitRequested(); }, 300);
    EXPECT_TRUE(world.engine().quitRequested());
    EXPECT_EQ(Monkey::fault().rfind("frame ", 0), 0u) << Monkey::fault();
    EXPECT_NE(Monkey::fault().find("(seed 9): " + std::string(c.fault)), std::string::npos) << Monkey::fault();
}

INSTANTIATE_TEST_SUITE_P(
    Scenes, MonkeyFaults,
    ::testing::Values(Case{"Complaining", true, false, "an error in the log: a click nobody expected"},
                      Case{"Covered", false, true, "input blocked for 10 s in 'Covered'"},
                      Case{"NoWayOut", false, false, "no way out of 'NoWayOut'"}),
    [](const auto& info) { return std::string(info.param.scene); });

}  // namespace
