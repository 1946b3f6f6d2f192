#include <gtest/gtest.h>

#include "CoreTestFixtures.h"
#include "engine/core/LookupObserver.h"

using namespace coretest;
using Journal = std::vector<std::string>;

namespace {

TEST(Lifecycle, CallbacksRunInFrameOrderAndStartPrecedesFirstUpdate) {
    Journal j;  // declared first: the world's teardown still writes to it
    engine::testing::World world;
    SceneRegistry::Add("LifeA", [&] { SceneObject::Create("A").AddComponent<Recorder>(j, "A"); });
    world.LoadScene("LifeA");
    // Loaded at the start of the frame: woken, then started, then updated in that frame.
    std::erase(j, "A:FixedUpdate");
    EXPECT_EQ(j, (Journal{"A:Awake", "A:OnEnable", "A:Start", "A:Update", "A:LateUpdate"}));
    j.clear();
    world.Frames(1);
    std::erase(j, "A:FixedUpdate");
    EXPECT_EQ(j, (Journal{"A:Update", "A:LateUpdate"}));
}

TEST(Lifecycle, ParentsBeforeChildrenAndInactiveObjectsGetNothing) {
    Journal j;  // declared first: the world's teardown still writes to it
    engine::testing::World world;
    SceneRegistry::Add("LifeB", [&] {
        auto& parent = SceneObject::Create("P");
        parent.AddComponent<Recorder>(j, "P");
        SceneObject::Create("C", &parent.transform()).AddComponent<Recorder>(j, "C");
        auto& off = SceneObject::Create("Off");
        off.AddComponent<Recorder>(j, "Off");
        off.SetActive(false);
        SceneObject::Create("OffChild", &off.transform()).AddComponent<Recorder>(j, "OffChild");
    });
    world.LoadScene("LifeB");
    world.Frames(3);
    EXPECT_EQ(Only(j, ":Update").size(), 8u);  // the loading frame and three more
    EXPECT_EQ(Only(j, ":Update")[0], "P:Update");
    EXPECT_EQ(Only(j, ":Update")[1], "C:Update");
    for (auto& e : j) EXPECT_EQ(e.rfind("Off", 0), std::string::npos) << e;
}

TEST(Lifecycle, ActivatedMidFrameAwakensAtOnceAndStartsNextFrame) {
    Journal j;  // declared first: the world's teardown still writes to it
    engine::testing::World world;
    Ref<SceneObject> late;
    SceneRegistry::Add("LifeC", [&] {
        auto& o = SceneObject::Create("Late");
        o.AddComponent<Recorder>(j, "L");
        o.SetActive(false);
        late = o;
    });
    world.LoadScene("LifeC");
    world.Frames(2);
    EXPECT_TRUE(j.empty());
    late->SetActive(true);
    EXPECT_EQ(j, (Journal{"L:Awake", "L:OnEnable"}));
    late->SetActive(false);
    late->SetActive(true);  // Awake only the first time
    EXPECT_EQ(j, (Journal{"L:Awake", "L:OnEnable", "L:OnDisable", "L:OnEnable"}));
    j.clear();
    world.Frames(1);
    EXPECT_EQ(Only(j, ":Start").size(), 1u);
    EXPECT_EQ(j.front(), "L:Start");
}

TEST(Lifecycle, DisabledBehaviourAwakensButIsNotEnabledOrUpdated) {
    Journal j;  // declared first: the world's teardown still writes to it
    engine::testing::World world;
    Ref<Recorder> rec;
    SceneRegistry::Add("LifeD", [&] {
        rec = SceneObject::Create("D").AddComponent<Recorder>(j, "D");
        rec->SetEnabled(false);
    });
    world.LoadScene("LifeD");
    world.Frames(2);
    EXPECT_EQ(j, (Journal{"D:Awake"}));
    rec->SetEnabled(true);
    world.Frames(1);
    EXPECT_EQ(j[1], "D:OnEnable");
    EXPECT_EQ(j[2], "D:Start");
}

TEST(Lifecycle, DestroyIsDeferredToTheEndOfTheFrameAndRefsReadNull) {
    Journal j;  // declared first: the world's teardown still writes to it
    engine::testing::World world;
    Ref<SceneObject> victim;
    Ref<Recorder> rec;
    Ref<Transform> childTransform;
    SceneRegistry::Add("LifeE", [&] {
        auto& o = SceneObject::Create("Victim");
        rec = o.AddComponent<Recorder>(j, "V");
        childTransform = SceneObject::Create("Child", &o.transform()).transform();
        victim = o;
    });
    world.LoadScene("LifeE");
    world.Frames(1);
    engine::World::Destroy(*victim);
    EXPECT_TRUE(victim);  // still there until the frame ends
    world.Frames(1);
    EXPECT_FALSE(victim);
    EXPECT_FALSE(rec);
    EXPECT_FALSE(childTransform);
    EXPECT_EQ(j.back(), "V:OnDestroy");
    EXPECT_EQ(world.Find("Victim"), nullptr);
}

TEST(Lifecycle, DelayedDestroyWaitsScaledSeconds) {
    engine::testing::World world;
    Ref<SceneObject> obj;
    SceneRegistry::Add("LifeF", [&] { obj = SceneObject::Create("Soon"); });
    world.LoadScene("LifeF");
    engine::World::Destroy(*obj, 0.5f);
    world.Advance(0.4f);
    EXPECT_TRUE(obj);
    world.Advance(0.15f);
    EXPECT_FALSE(obj);
}

TEST(Lifecycle, FindSeesActiveObjectsByNameOrPathAndTransformFindSeesAll) {
    engine::testing::World world;
    SceneRegistry::Add("LifeG", [] {
        auto& canvas = SceneObject::Create("Canvas");
        auto& menus = SceneObject::Create("Menus", &canvas.transform());
        SceneObject::Create("Holder", &menus.transform());
        SceneObject::Create("Hidden", &menus.transform()).SetActive(false);
    });
    world.LoadScene("LifeG");
    ASSERT_NE(world.Find("Canvas/Menus/Holder"), nullptr);
    EXPECT_EQ(world.Find("Holder"), world.Find("Canvas/Menus/Holder"));
    EXPECT_EQ(world.Find("Menus/Holder"), nullptr);  // a path starts at a root
    EXPECT_EQ(world.Find("Canvas/Menus/Hidden"), nullptr);
    EXPECT_EQ(world.Find("Hidden"), nullptr);
    Transform& menus = world.Find("Canvas/Menus")->transform();
    ASSERT_NE(menus.Find("Hidden"), nullptr);
    EXPECT_EQ(menus.GetChild(1)->gameObject().name, "Hidden");
    EXPECT_EQ(menus.GetChild(2), nullptr);
}

TEST(Lifecycle, OnlyLookupsThatFindNothingAreToldToTheObserver) {
    engine::testing::World world;
    SceneRegistry::Add("LifeLookups", [] {
        SceneObject::Create("Canvas");  // a root of the same name without the path
        auto& canvas = SceneObject::Create("Canvas");
        SceneObject::Create("Holder", &SceneObject::Create("Menus", &canvas.transform()).transform());
    });
    world.LoadScene("LifeLookups");
    std::vector<std::string> told;
    LookupObserver::Install(
        [&](std::string_view from, std::string_view path) { told.push_back(std::string(from) + "|" + std::string(path)); });
    struct Case {
        const char* path;
        bool found;
    };
    for (Case c : {Case{"Canvas/Menus/Holder", true}, {"Holder", true}, {"Canvas/Menus/Nothing", false}, {"Nothing", false}})
        EXPECT_EQ(engine::World::Find(c.path) != nullptr, c.found) << c.path;
    Transform& menus = engine::World::Find("Canvas/Menus")->transform();
    EXPECT_NE(menus.Find("Holder"), nullptr);
    EXPECT_EQ(menus.Find("Holder/Nothing"), nullptr);
    LookupObserver::Install({});
    EXPECT_EQ(engine::World::Find("Gone"), nullptr);  // told to no one
    EXPECT_EQ(told, (std::vector<std::string>{"|Canvas/Menus/Nothing", "|Nothing", "Menus|Holder/Nothing"}));
}

TEST(Lifecycle, InstantiateWakesTheWholeTemplateOnceBuilt) {
    Journal j;  // declared first: the world's teardown still writes to it
    engine::testing::World world;
    SceneRegistry::Add("LifeH", [] { SceneObject::Create("Root"); });
    world.LoadScene("LifeH");
    engine::Template tmpl = [&](Transform* parent) -> SceneObject& {
        auto& o = SceneObject::Create("Item", parent);
        o.AddComponent<Recorder>(j, "I");
        // Not woken yet: the template is still being built.
        EXPECT_TRUE(j.empty());
        return o;
    };
    SceneObject& made = engine::World::Instantiate(tmpl, &world.Find("Root")->transform());
    EXPECT_EQ(j, (Journal{"I:Awake", "I:OnEnable"}));
    EXPECT_EQ(made.transform().parent(), &world.Find("Root")->transform());
}

}  // namespace
