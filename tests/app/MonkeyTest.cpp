#include "app/Monkey.h"

#include <gtest/gtest.h>

#include <string>

#include "engine/core/Behaviour.h"
#include "engine/core/Log.h"
#include "engine/core/SceneManager.h"
#include "engine/core/SceneObject.h"
#include "engine/core/SceneRegistry.h"
#include "engine/core/Time.h"
#include "engine/input/Input.h"
#include "engine/input/InputSystem.h"
#include "engine/testing/World.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/Image.h"
#include "game/kit/SceneKit.h"

// The monkey's own faults, each on a tiny scene made to have it: a button that logs an
// error, a screen whose one button is covered for good, a screen with no way out. Each
// is reported with the frame and the seed. And a screen whose one way out is a button
// among many is left, not reported.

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

// A door that opens only once the monkey has been in the scene long enough to be looking
// for the way out, so that only its search can find it; and a popup over everything.
class Door : public Behaviour {
public:
    Door() {
        Answer("Leave", &Door::Leave);
        Answer("OpenPopup", &Door::OpenPopup);
        Answer("ClosePopup", &Door::ClosePopup);
    }
    void Leave() {
        if (Time::time > Monkey::kRestlessAfter) SceneManager::LoadScene("Elsewhere");
    }
    void OpenPopup() { popup->gameObject().SetActive(true); }
    void ClosePopup() { popup->gameObject().SetActive(false); }
    Ref<Image> popup;
};

// Thirty buttons that do nothing and, among them, the door; with `bPopup`, the button
// tried first opens a popup that covers them all until its own close button is pressed.
void ManyButtonsOneDoor(bool bPopup) {
    kit::MainCamera();
    Canvas& canvas = kit::MainCanvas();
    kit::EventSystem();
    SceneObject& owner = canvas.gameObject();
    Door& door = owner.AddComponent<Door>();
    constexpr int kColumns = 5, kRows = 6, kDoor = 17;
    for (int i = 0; i < kColumns * kRows; ++i) {
        const Vector2 at{static_cast<float>(i % kColumns - 2) * 130.f, static_cast<float>(i / kColumns - 3) * 130.f + 65.f};
        const char* answer = i == kDoor ? "Leave" : bPopup && i == 0 ? "OpenPopup" : "";
        kit::Button(canvas.transform(), "Button" + std::to_string(i + 10), "ui/button_round", at, owner, answer, {},
                    {100, 100});
    }
    if (!bPopup) return;
    Image& popup = kit::FullScreenImage(canvas.transform(), "Popup", "ui/home_background");
    door.popup = &popup;
    kit::Button(popup.transform(), "Close", "ui/button_round", {0, -300}, owner, "ClosePopup", {}, {100, 100});
    kit::Button(popup.transform(), "Nothing", "ui/button_round", {0, 300}, owner, "", {}, {100, 100});
    popup.gameObject().SetActive(false);
}

TEST(MonkeySearch, FindsTheOneWayOutAmongManyButtons) {
    for (const bool bPopup : {false, true}) {
        SCOPED_TRACE(bPopup ? "behind a popup that the first button opens" : "thirty buttons");
        engine::testing::World world;
        SceneRegistry::Add("ManyButtons", [bPopup] { ManyButtonsOneDoor(bPopup); });
        SceneRegistry::Add("Elsewhere", [] { OneButton(false, false); });
        world.engine().AddSystem<Monkey>(*world.engine().GetSystem<InputSystem>(),
                                         std::vector<AutoplayBot::Step>{}, 9u, 40000);
        world.LoadScene("ManyButtons");
        world.AdvanceUntil(
            [&] { return world.engine().quitRequested() || SceneManager::GetActiveSceneName() == "Elsewhere"; },
            Monkey::kRestlessAfter + 40 * Monkey::kEffectSeconds);
        EXPECT_EQ(SceneManager::GetActiveSceneName(), "Elsewhere");
        EXPECT_EQ(Monkey::fault(), "");
    }
}

// The bot's finger is lifted when a scene change cuts its gesture short: a finger left down
// would keep every later touch from counting (the scenes that switch multi-touch off then
// ignore every new finger).
TEST(AutoplayBotFinger, IsLiftedWhenASceneChangeCutsItsHoldShort) {
    engine::testing::World world;
    SceneRegistry::Add("Holding", [] { OneButton(false, false); });
    SceneRegistry::Add("Elsewhere", [] { OneButton(false, false); });
    AutoplayBot::Step hold{"Holding", "Canvas/Button", 0.2f};
    hold.holdSeconds = 5;
    AutoplayBot& bot = world.engine().AddSystem<AutoplayBot>(*world.engine().GetSystem<InputSystem>(),
                                                              std::vector<AutoplayBot::Step>{hold});
    bot.bQuitWhenDone = false;
    world.LoadScene("Holding");
    world.AdvanceUntil([] { return Input::GetMouseButton(0); }, 2);
    ASSERT_TRUE(Input::GetMouseButton(0)) << "the bot holds the button";
    world.LoadScene("Elsewhere");
    world.Advance(0.2f);
    EXPECT_FALSE(Input::GetMouseButton(0)) << "the finger stayed down";
}

}  // namespace
