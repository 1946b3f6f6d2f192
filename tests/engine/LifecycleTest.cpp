/*
 * Drives whole frames of a test world and checks which behaviour callbacks run, when and in what
 * order. A scene builder registered under a name creates the objects, LoadScene plays the first
 * frame with them, and Frames or Advance plays more. Recorders append "tag:callback" strings to a
 * shared journal that the tests compare, clear and compare again. Changes made between frames,
 * such as activating, destroying or reparenting, are judged by what the journal or the handles
 * show before and after the next frame. The later tests cover lookups by name, path and component
 * type, template instantiation, and update order under hierarchy changes.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <functional>
#include <string_view>

#include "CoreTestFixtures.h"
#include "engine/core/LookupObserver.h"
#include "engine/core/Time.h"

using namespace coretest;
using Journal = std::vector<std::string>;

namespace {

// Activates its target from the callback named `when`, once armed.
class Activator : public Behaviour {
public:
    // The journal is kept as a pointer, so it must outlive the behaviour. The target is a Ref,
    // which can be taken while the scene is still being built.
    Activator(Journal& journal, std::string when, Ref<SceneObject> target)
        : journal_(&journal), when_(std::move(when)), target_(target) {}
    void FixedUpdate() override { ActivateIf("FixedUpdate"); }
    void Update() override { ActivateIf("Update"); }
    void LateUpdate() override { ActivateIf("LateUpdate"); }
    bool armed = false;

private:
    void ActivateIf(const char* now) {
        // when_ is a std::string, so this compares the text of the names, not the addresses of the
        // literals.
        if (!armed || when_ != now) return;
        // Disarmed before activating, so a second fixed step in the same frame cannot activate the
        // target and write "activate" again.
        armed = false;
        // Written before SetActive, because the target's Awake and OnEnable run inside that call
        // and must come after this entry in the journal.
        journal_->push_back("activate");
        target_->SetActive(true);
    }
    Journal* journal_;
    std::string when_;
    Ref<SceneObject> target_;
};

// Notes Time::deltaTime where behaviours read it.
class DeltaReader : public Behaviour {
public:
    void FixedUpdate() override { fixed.push_back(Time::deltaTime); }
    // Update and LateUpdate share one list, so every frame adds two entries to it.
    void Update() override { frame.push_back(Time::deltaTime); }
    void LateUpdate() override { frame.push_back(Time::deltaTime); }
    std::vector<float> fixed, frame;
};

// The handle-table slots of an object, its transform, its behaviours and its children's, sorted.
std::vector<uint32_t> HandleSlots(const SceneObject& o) {
    std::vector<uint32_t> slots;
    // A lambda cannot name itself, so it receives itself as the first argument. The written return
    // type is needed: the recursive call could not be compiled while the type was still being
    // deduced from the body.
    auto collect = [&](auto& self, const SceneObject& obj) -> void {
        slots.push_back(obj.handle().index);
        slots.push_back(obj.transform().handle().index);
        for (auto& b : obj.behaviours()) slots.push_back(b->handle().index);
        for (int i = 0; i < obj.transform().childCount(); ++i) self(self, obj.transform().GetChild(i)->gameObject());
    };
    collect(collect, o);
    // Freed slots may be handed out again in another order. Sorting makes two objects comparable
    // by the set of slots they occupy.
    std::sort(slots.begin(), slots.end());
    return slots;
}

TEST(Lifecycle, CallbacksRunInFrameOrderAndStartPrecedesFirstUpdate) {
    Journal j;  // declared first: the world's teardown still writes to it
    engine::testing::World world;
    SceneRegistry::Add("LifeA", [&] { SceneObject::Create("A").AddComponent<Recorder>(j, "A"); });
    world.LoadScene("LifeA");
    // Loaded at the start of the frame: woken, then started, then updated in that frame.
    std::erase(j, "A:FixedUpdate");
    EXPECT_EQ(j, (Journal{"A:Awake", "A:OnEnable", "A:Start", "A:Update", "A:LateUpdate"}));
    // The loading frame's entries are dropped, so the next comparison shows that Awake, OnEnable
    // and Start do not come a second time.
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
        // Switched off while the scene is still being built, before anything is woken, so not even
        // Awake may reach its recorder.
        off.SetActive(false);
        // This child is never switched off itself; it is inactive only through its parent.
        SceneObject::Create("OffChild", &off.transform()).AddComponent<Recorder>(j, "OffChild");
    });
    world.LoadScene("LifeB");
    world.Frames(3);
    // Two active recorders, P and C, times four frames gives 8.
    EXPECT_EQ(Only(j, ":Update").size(), 8u);  // the loading frame and three more
    EXPECT_EQ(Only(j, ":Update")[0], "P:Update");
    EXPECT_EQ(Only(j, ":Update")[1], "C:Update");
    // rfind with position 0 tests only for a prefix, so this catches the entries of both "Off" and
    // "OffChild".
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
    // No frame has run since SetActive: both callbacks happen inside the call itself.
    EXPECT_EQ(j, (Journal{"L:Awake", "L:OnEnable"}));
    late->SetActive(false);
    late->SetActive(true);  // Awake only the first time
    EXPECT_EQ(j, (Journal{"L:Awake", "L:OnEnable", "L:OnDisable", "L:OnEnable"}));
    j.clear();
    world.Frames(1);
    EXPECT_EQ(Only(j, ":Start").size(), 1u);
    // Start has to be the very first entry, ahead of a FixedUpdate in the same frame as well as of
    // Update.
    EXPECT_EQ(j.front(), "L:Start");
}

TEST(Lifecycle, ActivatedByAnotherBehaviourAwakensAtOnceAndIsUpdatedOnlyAfterStart) {
    for (const char* when : {"FixedUpdate", "Update", "LateUpdate"}) {
        Journal j;  // declared first: the world's teardown still writes to it
        // Two or three fixed steps a frame, so that one follows an activation in another.
        engine::testing::World world({.frameSeconds = 0.05f});
        Ref<Activator> activator;
        SceneRegistry::Add("LifeActivate", [&] {
            auto& late = SceneObject::Create("Late");
            late.AddComponent<Recorder>(j, "L");
            late.SetActive(false);
            activator = SceneObject::Create("Activator").AddComponent<Activator>(j, when, Ref<SceneObject>(late));
        });
        world.LoadScene("LifeActivate");
        // Armed only after loading, so the activation falls in the single frame played next and
        // not in the loading frame.
        activator->armed = true;
        world.Frames(1);
        // An exact match: after an activation in FixedUpdate, neither the remaining fixed steps
        // nor the Update and LateUpdate of that frame may reach the new object.
        EXPECT_EQ(j, (Journal{"activate", "L:Awake", "L:OnEnable"})) << when;
        j.clear();
        world.Frames(1);
        ASSERT_FALSE(j.empty()) << when;
        EXPECT_EQ(j.front(), "L:Start") << when;
        EXPECT_EQ(Only(j, ":Update"), Journal{"L:Update"}) << when;
    }
}

TEST(Lifecycle, DeltaTimeIsTheFixedStepInFixedUpdateAndTheScaledFrameTimeElsewhere) {
    struct Case {
        float frameSeconds, timeScale;
    };
    for (Case c : {Case{1.f / 60, 1}, {1.f / 30, 1}, {1.f / 144, 1}, {1.f / 30, 0.5f}}) {
        engine::testing::World world({.frameSeconds = c.frameSeconds});
        Ref<DeltaReader> reader;
        SceneRegistry::Add("LifeDelta", [&] { reader = SceneObject::Create("Reader").AddComponent<DeltaReader>(); });
        world.LoadScene("LifeDelta");
        // Set after the loading frame, which ran at the earlier scale. The readings from that
        // frame are therefore cleared before measuring.
        Time::timeScale = c.timeScale;
        reader->fixed.clear();
        reader->frame.clear();
        world.Frames(30);
        const std::string name = std::to_string(c.frameSeconds) + " s at scale " + std::to_string(c.timeScale);
        ASSERT_FALSE(reader->fixed.empty()) << name;
        // The fixed step is expected unscaled, also in the case with a time scale of 0.5.
        for (float dt : reader->fixed) EXPECT_FLOAT_EQ(dt, Time::fixedDeltaTime) << name;
        // 30 frames with one Update and one LateUpdate each make 60 readings.
        ASSERT_EQ(reader->frame.size(), 60u) << name;
        // For example, 1/30 s at scale 0.5 must read as 1/60 s.
        for (float dt : reader->frame) EXPECT_FLOAT_EQ(dt, c.frameSeconds * c.timeScale) << name;
    }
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
    // The journal was not cleared, so entry 0 is still the Awake from loading. Enabling adds
    // OnEnable, and the Start that was held back follows in the next frame.
    EXPECT_EQ(j[1], "D:OnEnable");
    EXPECT_EQ(j[2], "D:Start");
}

TEST(Lifecycle, DestroyIsDeferredToTheEndOfTheFrameAndRefsReadNull) {
    Journal j;  // declared first: the world's teardown still writes to it
    engine::testing::World world;
    Ref<SceneObject> victim;
    Ref<Recorder> rec;
    Ref<Transform> childTransform;
    // Used for both the victim and its heir, so that both need the same handles: two objects, two
    // transforms and one recorder, five slots in all.
    auto build = [&](const char* name) -> SceneObject& {
        auto& o = SceneObject::Create(name);
        o.AddComponent<Recorder>(j, "V");
        SceneObject::Create("Child", &o.transform());
        return o;
    };
    SceneRegistry::Add("LifeE", [&] {
        auto& o = build("Victim");
        rec = o.GetComponent<Recorder>();
        childTransform = o.transform().GetChild(0);
        victim = o;
    });
    world.LoadScene("LifeE");
    world.Frames(1);
    // Read while the victim is still alive, since the Ref gives nothing to walk once the object is
    // gone.
    const std::vector<uint32_t> victimSlots = HandleSlots(*victim);
    engine::World::Destroy(*victim);
    EXPECT_TRUE(victim);  // still there until the frame ends
    world.Frames(1);
    EXPECT_FALSE(victim);
    EXPECT_FALSE(rec);
    EXPECT_FALSE(childTransform);
    EXPECT_EQ(j.back(), "V:OnDestroy");
    EXPECT_EQ(world.Find("Victim"), nullptr);

    // A new object of the same shape lives in the freed slots; the old Refs still find nothing.
    SceneObject& heir = build("Heir");
    // An assertion, because the checks below only mean something if the slots really were reused.
    // With equal indices, an old Ref that went by the index alone would find the heir.
    ASSERT_EQ(HandleSlots(heir), victimSlots);
    EXPECT_EQ(victim.Get(), nullptr);
    EXPECT_EQ(rec.Get(), nullptr);
    EXPECT_EQ(childTransform.Get(), nullptr);
}

TEST(Lifecycle, DelayedDestroyWaitsScaledSeconds) {
    engine::testing::World world;
    Ref<SceneObject> obj;
    SceneRegistry::Add("LifeF", [&] { obj = SceneObject::Create("Soon"); });
    world.LoadScene("LifeF");
    engine::World::Destroy(*obj, 0.5f);
    world.Advance(0.4f);
    EXPECT_TRUE(obj);
    // 0.4 + 0.15 = 0.55 s in total, just past the delay of 0.5 s.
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
    // A bare name matches at any depth, here two levels below the root.
    EXPECT_EQ(world.Find("Holder"), world.Find("Canvas/Menus/Holder"));
    EXPECT_EQ(world.Find("Menus/Holder"), nullptr);  // a path starts at a root
    EXPECT_EQ(world.Find("Canvas/Menus/Hidden"), nullptr);
    EXPECT_EQ(world.Find("Hidden"), nullptr);
    Transform& menus = world.Find("Canvas/Menus")->transform();
    ASSERT_NE(menus.Find("Hidden"), nullptr);
    // Child indices count inactive children too: Holder is 0 and Hidden is 1. An index past the
    // end gives null, as the next check shows.
    EXPECT_EQ(menus.GetChild(1)->gameObject().name, "Hidden");
    EXPECT_EQ(menus.GetChild(2), nullptr);
}

TEST(Lifecycle, OnlyLookupsThatFindNothingAreToldToTheObserver) {
    engine::testing::World world;
    SceneRegistry::Add("LifeLookups", [] {
        SceneObject::Create("Canvas");  // a root of the same name without the path
        // The path search must not give up at the first Canvas, which has no Menus, but go on to
        // this one.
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
    // The installed function holds a reference to the local list, so it is taken out before the
    // list goes out of scope.
    LookupObserver::Install({});
    EXPECT_EQ(engine::World::Find("Gone"), nullptr);  // told to no one
    // The part before the bar is the name of the transform the search began at, and is empty for a
    // search of the whole world.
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
    // Exactly one pair of callbacks, already there when Instantiate returns, without a frame
    // having run.
    EXPECT_EQ(j, (Journal{"I:Awake", "I:OnEnable"}));
    EXPECT_EQ(made.transform().parent(), &world.Find("Root")->transform());
}

}  // namespace

// Updates only, in order, as a string: "A B C".
class UpdateNoter : public Behaviour {
public:
    UpdateNoter(std::string& order, std::string tag) : order_(&order), tag_(std::move(tag)) {}
    void Update() override { *order_ += (order_->empty() ? "" : " ") + tag_; }

private:
    std::string* order_;
    std::string tag_;
};

// Between frames the hierarchy changes; the next frame updates in the new hierarchy order.
TEST(Lifecycle, TheUpdateOrderFollowsEveryChangeOfTheHierarchy) {
    struct Case {
        const char* change;
        std::function<void(SceneObject& a, SceneObject& b, SceneObject& c)> apply;
        const char* order;
    };
    // Each order is the hierarchy read parents first. Reparenting A under C leaves the roots B and
    // C, with A after its new parent: "B C A". The added D carries no noter, so that case checks
    // that the order of the others is undisturbed.
    const Case cases[] = {
        {"none", [](SceneObject&, SceneObject&, SceneObject&) {}, "A B C"},
        {"sibling index", [](SceneObject&, SceneObject&, SceneObject& c) { c.transform().SetSiblingIndex(0); }, "C A B"},
        {"reparent", [](SceneObject& a, SceneObject&, SceneObject& c) { a.transform().SetParent(&c.transform()); }, "B C A"},
        {"deactivate", [](SceneObject&, SceneObject& b, SceneObject&) { b.SetActive(false); }, "A C"},
        {"disable", [](SceneObject& a, SceneObject&, SceneObject&) { a.behaviours()[0]->SetEnabled(false); }, "B C"},
        {"destroy", [](SceneObject&, SceneObject& b, SceneObject&) { World::Destroy(b); }, "A C"},
        {"add", [](SceneObject& a, SceneObject&, SceneObject&) { SceneObject::Create("D", &a.transform()); }, "A B C"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.change);
        std::string order;  // declared first: the world's teardown may still write to it
        // A fresh world for each case, so that one change to the hierarchy cannot carry over into
        // the next.
        engine::testing::World world;
        SceneObject* objects[3];
        SceneRegistry::Add("Order", [&] {
            const char* tags[] = {"A", "B", "C"};
            for (int i = 0; i < 3; ++i) {
                objects[i] = &SceneObject::Create(tags[i]);
                objects[i]->AddComponent<UpdateNoter>(order, tags[i]);
            }
        });
        world.LoadScene("Order");
        // The loading frame has already noted its updates.
        order.clear();
        world.Frames(1);
        EXPECT_EQ(order, "A B C");
        c.apply(*objects[0], *objects[1], *objects[2]);
        // This extra frame's updates are discarded by the clear below, so only the frame after the
        // removal is compared.
        if (std::string_view(c.change) == "destroy") world.Frames(1);  // gone at the end of that frame
        order.clear();
        world.Frames(1);
        EXPECT_EQ(order, c.order);
    }
}

TEST(Lifecycle, ARememberedComponentLookupForgetsWhatWasAddedOrDestroyed) {
    Journal j;
    engine::testing::World world;
    SceneRegistry::Add("Lookup", [] { SceneObject::Create("O"); });
    world.LoadScene("Lookup");
    SceneObject& o = *World::Find("O");
    // Asked before anything is added, so that a remembered "none" would show up as a failure in
    // the next lookup.
    EXPECT_EQ(o.GetComponent<Recorder>(), nullptr);
    Recorder& first = o.AddComponent<Recorder>(j, "1");
    EXPECT_EQ(o.GetComponent<Recorder>(), &first);
    Recorder& second = o.AddComponent<Recorder>(j, "2");
    std::vector<Recorder*> both;
    o.GetComponents(both);
    EXPECT_EQ(both, (std::vector<Recorder*>{&first, &second}));
    // Destroys only the component; the object stays, and its lookups must move on to the second
    // recorder.
    World::Destroy(first);
    world.Frames(1);
    EXPECT_EQ(o.GetComponent<Recorder>(), &second);
    // A lookup by base type must forget the destroyed recorder as well.
    EXPECT_EQ(o.GetComponent<Behaviour>(), &second);
}
