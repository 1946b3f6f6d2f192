/*
 * Checks when a requested scene change takes effect, what outlives it, and in which order
 * callbacks and listeners run. The tests based on TwoScenes share one journal: its objects append
 * their callbacks there while the test steps frames by hand, then compares the journal with object
 * lookups. Loading First already fills the journal, so tests that look only at the change clear it
 * beforehand.
 */
#include <gtest/gtest.h>

#include "CoreTestFixtures.h"

using namespace coretest;
using Journal = std::vector<std::string>;

namespace {

struct TwoScenes {
    Journal j;  // declared first: the world's teardown still writes to it
    engine::testing::World world;
    // The builders capture this and run later, at each load, so the struct must stay at one
    // address while its world lives.
    TwoScenes() {
        SceneRegistry::Add("First", [this] {
            SceneObject::Create("OnlyFirst").AddComponent<Recorder>(j, "F");
            auto& keeper = SceneObject::Create("Keeper");
            keeper.AddComponent<Recorder>(j, "K");
            engine::World::DontDestroyOnLoad(keeper);
        });
        SceneRegistry::Add("Second", [this] { SceneObject::Create("OnlySecond").AddComponent<Recorder>(j, "S"); });
        world.LoadScene("First");
    }
};

TEST(Scenes, LoadHappensAtTheStartOfTheNextFrame) {
    TwoScenes t;
    SceneManager::LoadScene("Second");
    EXPECT_EQ(SceneManager::GetActiveSceneName(), "First");
    EXPECT_NE(t.world.Find("OnlyFirst"), nullptr);
    t.world.Frames(1);
    EXPECT_EQ(SceneManager::GetActiveSceneName(), "Second");
    EXPECT_EQ(t.world.Find("OnlyFirst"), nullptr);
    EXPECT_NE(t.world.Find("OnlySecond"), nullptr);
}

TEST(Scenes, SurvivorsAreKeptAndNotWokenAgain) {
    TwoScenes t;
    t.world.Frames(1);
    // Drops the wake-ups from First, so a K:Awake found later could only come from waking Keeper a
    // second time.
    t.j.clear();
    t.world.LoadScene("Second");
    EXPECT_NE(t.world.Find("Keeper"), nullptr);
    EXPECT_EQ(Only(t.j, "K:Awake").size(), 0u);
    EXPECT_EQ(Only(t.j, "F:OnDestroy").size(), 1u);
    EXPECT_EQ(Only(t.j, "K:OnDestroy").size(), 0u);
}

TEST(Scenes, UnknownNameLogsAnErrorAndChangesNothing) {
    TwoScenes t;
    SceneManager::LoadScene("Nowhere");
    // If the bad name were tried again on each frame, the second frame would push the error count
    // above 1.
    t.world.Frames(2);
    EXPECT_EQ(SceneManager::GetActiveSceneName(), "First");
    EXPECT_NE(t.world.Find("OnlyFirst"), nullptr);
    EXPECT_EQ(t.world.LogCount(LogLevel::Error), 1);
}

TEST(Scenes, ListenersRunAfterTheNewObjectsWoke) {
    TwoScenes t;
    Journal seen;
    int id = SceneManager::AddSceneLoadedListener([&](Scene& s) {
        // The suffix is the newest journal entry at the moment of the call, which is what shows
        // how far the new objects had got.
        seen.push_back(s.name() + (t.j.empty() ? "" : " after " + t.j.back()));
    });
    t.j.clear();
    t.world.LoadScene("Second");
    EXPECT_EQ(seen, (Journal{"Second after S:OnEnable"}));
    SceneManager::RemoveSceneLoadedListener(id);
    t.world.LoadScene("First");
    EXPECT_EQ(seen.size(), 1u);
}

TEST(Scenes, LoadingFromAwakeLoadsTheFollowingFrame) {
    // A scene that moves straight on, as an intermediate scene does.
    engine::testing::World world;
    class Forward : public Behaviour {
        void Awake() override { SceneManager::LoadScene("Target"); }
    };
    SceneRegistry::Add("Middle", [] { SceneObject::Create("Fwd").AddComponent<Forward>(); });
    SceneRegistry::Add("Target", [] { SceneObject::Create("Arrived"); });
    world.LoadScene("Middle");
    EXPECT_EQ(SceneManager::GetActiveSceneName(), "Middle");
    // Awake asked for Target while Middle was still loading, so the request waits for this frame.
    world.Frames(1);
    EXPECT_NE(world.Find("Arrived"), nullptr);
}

TEST(Scenes, AFrameInHalvesStopsAfterTheBuildAndEndsAsAWholeFrameWould) {
    // The page plays a frame that builds a scene in two calls; what the scene sees is the same.
    Journal wholeFrames;
    {
        TwoScenes whole;
        SceneManager::LoadScene("Second");
        whole.j.clear();
        whole.world.Frames(2);
        // Copied inside the scope, before the world's teardown adds its own entries.
        wholeFrames = whole.j;
    }
    TwoScenes halves;
    auto& engine = halves.world.engine();
    SceneManager::LoadScene("Second");
    halves.j.clear();
    // True means this half built a scene; Start has run by then, while Update waits for
    // FinishFrame.
    EXPECT_TRUE(engine.BeginFrame());
    EXPECT_EQ(Only(halves.j, "S:Start").size(), 1u);
    EXPECT_EQ(Only(halves.j, "S:Update").size(), 0u);
    engine.FinishFrame(1.f / 60);
    EXPECT_FALSE(engine.BeginFrame()) << "no scene was asked for";
    engine.FinishFrame(1.f / 60);
    EXPECT_EQ(halves.j, wholeFrames);
}

}  // namespace
