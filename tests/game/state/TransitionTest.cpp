/*
 * Drives the screen change and the click-blocking layer through simulated time. A request closes
 * the cover, passes through TransitionScene, loads the target and opens the cover again, while
 * input stays blocked until shortly after the new screen starts. The tests share the static
 * Instance pointers of LevelTransition and BlockClicks, so a Screens fixture must exist before
 * either is used.
 */
#include <gtest/gtest.h>

#include "engine/anim/Animator.h"
#include "engine/core/SceneRegistry.h"
#include "engine/gfx/Camera.h"
#include "engine/ui/Button.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/CanvasGroup.h"
#include "engine/ui/RectTransform.h"
#include "game/GameWorld.h"
#include "game/kit/SceneKit.h"
#include "game/state/BlockClicks.h"
#include "game/state/LevelTransition.h"
#include "game/state/StateSceneBuilder.h"

using namespace engine;
using gametest::GameWorld;

namespace {

// A screen as the game builds them: camera, cover copy, interface with its blocker, and
// a controller that opens the cover when it starts.
class OpensCover : public Behaviour {
public:
    void Start() override { LevelTransition::Instance->ShowScene(); }
};

// OpensCover is added before the cover exists. That works because it reads
// LevelTransition::Instance in Start and not when it is added.
void BuildScreen(const char* marker) {
    SceneObject& camera = kit::MainCamera();
    camera.AddComponent<OpensCover>();
    SceneObject::Create(marker);
    BuildTransitionCover();
    Canvas& canvas = kit::MainCanvas();
    canvas.gameObject().AddComponent<BlockClicks>();
    kit::BlockAll(canvas);
    kit::EventSystem();
}

struct Screens : GameWorld {
    Screens() {
        SceneRegistry::Add("ScreenA", [] { BuildScreen("MarkA"); });
        SceneRegistry::Add("ScreenB", [] { BuildScreen("MarkB"); });
        SceneRegistry::Add("ScreenC", [] { BuildScreen("MarkC"); });
        LoadScene("ScreenA");
        // Runs past the release that comes one second after a screen starts, so each test begins
        // with input free.
        Advance(1.5f);
    }
    bool Blocking() { return BlockClicks::Instance->BlockAll->blocksRaycasts; }
    // A button "Canvas/Probe" that counts its clicks, under the blocking layer.
    void AddProbe(int& clicks) {
        Canvas* canvas = Find("Canvas")->GetComponent<Canvas>();
        Button& button = kit::Button(canvas->transform(), "Probe", "ui/button_round", {0, 0}, *Find("Canvas"), "Nobody");
        button.onClick.AddListener([&clicks] { ++clicks; });
        // The probe was added last and would lie above the blocker, where taps reach it even while
        // blocking. Moving BlockAll to the end puts it back on top.
        Find("Canvas/BlockAll")->transform().SetAsLastSibling();
    }
};

TEST(Transition, ASecondRequestWhileClosingIsIgnored) {
    Screens s;
    LevelTransition::Instance->HideSceneAndLoadNext("ScreenB");
    // Closing takes about 1.2 s, so the second request arrives in the middle of it.
    s.Advance(0.5f);
    LevelTransition::Instance->HideSceneAndLoadNext("ScreenC");
    ASSERT_TRUE(s.WaitForScene("ScreenB", 3));
    // Leaves time for a wrongly queued ScreenC to load before the scene is checked again.
    s.Advance(3);
    EXPECT_TRUE(s.InScene("ScreenB"));
    EXPECT_EQ(LevelTransition::nextLevelName, "ScreenB");
}

TEST(Transition, GoesThroughTheEmptySceneAndKeepsOneCover) {
    Screens s;
    Ref<LevelTransition> first = LevelTransition::Instance;
    LevelTransition::Instance->HideSceneAndLoadNext("ScreenB");
    EXPECT_TRUE(s.Blocking());
    // Just short of the closing time: the old screen must stay until the cover is shut. The next
    // wait allows only 0.1 s more.
    s.Advance(1.19f);
    EXPECT_TRUE(s.InScene("ScreenA"));
    ASSERT_TRUE(s.WaitForScene("TransitionScene", 0.1f));
    ASSERT_TRUE(s.WaitForScene("ScreenB", 0.1f));
    // ScreenB builds a cover of its own. After one frame that copy must be gone, and the one that
    // travelled from ScreenA must still be Instance.
    s.Frames(1);
    EXPECT_EQ(LevelTransition::Instance, first);
    std::vector<LevelTransition*> covers;
    engine::Engine::Current().ForEachRoot([&](SceneObject& root) {
        if (auto* t = root.GetComponent<LevelTransition>()) covers.push_back(t);
    });
    EXPECT_EQ(covers.size(), 1u);
}

TEST(Transition, TheClosedCoverCoversTheWholeScreen) {
    Screens s;
    LevelTransition::Instance->HideSceneAndLoadNext("ScreenB");
    s.Advance(LevelTransition::kCloseSeconds);
    auto* cover = LevelTransition::Instance->transform().Find("Cover")->gameObject().transformAs<RectTransform>();
    Vector3 corners[4];
    cover->GetWorldCorners(corners);
    Camera* camera = Camera::main();
    Vector3 viewMin = camera->ViewportToWorldPoint({0, 0, 10});
    Vector3 viewMax = camera->ViewportToWorldPoint({1, 1, 10});
    // Corner 0 is the lower left and corner 2 the upper right. The cover may reach beyond the view
    // but may fall short only by the rounding tolerance.
    EXPECT_LE(corners[0].x, viewMin.x + 1e-3f);
    EXPECT_LE(corners[0].y, viewMin.y + 1e-3f);
    EXPECT_GE(corners[2].x, viewMax.x - 1e-3f);
    EXPECT_GE(corners[2].y, viewMax.y - 1e-3f);
}

TEST(Transition, TheNextScreenReleasesInputOneSecondAfterItStarts) {
    Screens s;
    LevelTransition::Instance->HideSceneAndLoadNext("ScreenB");
    ASSERT_TRUE(s.WaitForScene("ScreenB", 3));
    EXPECT_TRUE(s.Blocking());
    // The two steps bracket the one-second release: still blocked at 0.95 s, free at 1.05 s.
    s.Advance(0.95f);
    EXPECT_TRUE(s.Blocking());
    s.Advance(0.1f);
    EXPECT_FALSE(s.Blocking());
}

TEST(Transition, AnUnknownSceneLeavesThePlayerOnTheirScreenWithTheCoverOpen) {
    Screens s;
    int clicks = 0;
    s.AddProbe(clicks);
    // Empties the log so that the error count below covers only the failed load.
    s.ClearLog();

    BlockClicks::Instance->SetBlockAll(true);  // as every button that leaves the screen does
    LevelTransition::Instance->HideSceneAndLoadNext("NoSuchScene");
    s.Advance(3);
    EXPECT_TRUE(s.InScene("ScreenA"));
    EXPECT_FALSE(LevelTransition::Instance->anim->GetBool("bClose"));
    EXPECT_EQ(s.LogCount(LogLevel::Error), 1);
    EXPECT_TRUE(s.LogContains(
        "Scene 'NoSuchScene' couldn't be loaded because it has not been added to the build settings"));
    // The probe lies under the blocker, so a counted click shows that the failed load also lifted
    // the block.
    s.TapObject("Canvas/Probe");
    EXPECT_EQ(clicks, 1) << "input is back";

    // A failed load must also end the closing state, or this request would be ignored like a
    // second one made during closing.
    LevelTransition::Instance->HideSceneAndLoadNext("ScreenB");
    EXPECT_TRUE(s.WaitForScene("ScreenB", 3));
}

TEST(BlockClicksTest, OnlyTheLatestDelayedChangeTakesEffect) {
    Screens s;
    BlockClicks& b = *BlockClicks::Instance;
    b.SetBlockAll(true);
    b.SetBlockAllDelay(1, false);
    s.Advance(0.5f);
    b.SetBlockAllDelay(0.3f, false);
    // Now 0.75 s in. The second call falls due at 0.8 s and the replaced one would have at 1 s, so
    // the release seen at 0.85 s can only come from the second.
    s.Advance(0.25f);
    EXPECT_TRUE(s.Blocking());
    s.Advance(0.1f);  // 0.85 s after the first call
    EXPECT_FALSE(s.Blocking());
}

TEST(BlockClicksTest, BlockingAtOnceDoesNotCancelAPendingRelease) {
    Screens s;
    BlockClicks& b = *BlockClicks::Instance;
    b.SetBlockAllDelay(1, false);
    s.Advance(0.2f);
    b.SetBlockAll(true);
    EXPECT_TRUE(s.Blocking());
    // Reaches 1.05 s after the delayed call, just past its due time, although blocking was set
    // again at 0.2 s.
    s.Advance(0.85f);
    EXPECT_FALSE(s.Blocking());
}

TEST(BlockClicksTest, TheLayerSwallowsTapsWhileBlocking) {
    Screens s;
    int clicks = 0;
    s.AddProbe(clicks);
    BlockClicks::Instance->SetBlockAll(true);
    s.TapObject("Canvas/Probe");
    EXPECT_EQ(clicks, 0);
    BlockClicks::Instance->SetBlockAll(false);
    s.TapObject("Canvas/Probe");
    EXPECT_EQ(clicks, 1);
}

}  // namespace
