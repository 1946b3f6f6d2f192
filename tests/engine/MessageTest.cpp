/*
 * Sends named messages to an object holding two counter components and schedules named calls on
 * one of them, then compares the counters' tallies. A message goes to the object and its return
 * value is the number of receivers reached, while an invoke belongs to one component. The tests
 * move time forward by hand, so a delayed call is checked on both sides of its due moment.
 */
#include <gtest/gtest.h>

#include "CoreTestFixtures.h"

using namespace coretest;

namespace {

struct TwoCounters {
    engine::testing::World world;
    Ref<SceneObject> obj;
    Ref<Counter> first, second;
    // The scene's builder captures this and fills the references, so they are usable once
    // LoadScene has run it.
    TwoCounters() {
        SceneRegistry::Add("Messages", [this] {
            obj = SceneObject::Create("Target");
            first = obj->AddComponent<Counter>();
            second = obj->AddComponent<Counter>();
        });
        world.LoadScene("Messages");
    }
};

TEST(Messages, ReachEveryReceiverWithItsArgument) {
    TwoCounters t;
    EXPECT_EQ(engine::SendMessage(*t.obj, "Ping"), 2);
    EXPECT_EQ(engine::SendMessage(*t.obj, "Add", 5), 2);
    EXPECT_EQ(engine::SendMessage(*t.obj, "Name", std::string("ink")), 2);
    EXPECT_EQ(t.first->pings, 1);
    EXPECT_EQ(t.second->total, 5);
    EXPECT_EQ(t.first->names, (std::vector<std::string>{"ink"}));
}

TEST(Messages, NoReceiverIsNotAnError) {
    TwoCounters t;
    auto& bare = SceneObject::Create("Bare");
    EXPECT_EQ(engine::SendMessage(bare, "Ping"), 0);
    EXPECT_EQ(engine::SendMessage(*t.obj, "Nobody"), 0);
    EXPECT_EQ(t.world.LogCount(LogLevel::Error), 0);
}

TEST(Messages, ArgumentsConvertBetweenNumbers) {
    TwoCounters t;
    engine::SendMessage(*t.obj, "Add", 2.9f);  // a float to an int operation truncates
    engine::SendMessage(*t.obj, "Add");        // none gives the type's zero
    EXPECT_EQ(t.first->total, 2);
}

TEST(Invoke, RunsOnceAfterItsDelayInScaledTime) {
    TwoCounters t;
    t.first->Invoke("Ping", 0.5f);
    // 0.45 s falls short of the 0.5 s delay; the next 0.1 s brings the clock to 0.55 s and past
    // it.
    t.world.Advance(0.45f);
    EXPECT_EQ(t.first->pings, 0);
    EXPECT_TRUE(t.first->IsInvoking("Ping"));
    t.world.Advance(0.1f);
    EXPECT_EQ(t.first->pings, 1);
    EXPECT_EQ(t.second->pings, 0);  // an invoke calls its own behaviour only
    t.world.Advance(1.f);
    EXPECT_EQ(t.first->pings, 1);
}

TEST(Invoke, RepeatsAtItsRateUntilCancelled) {
    TwoCounters t;
    t.first->InvokeRepeating("Ping", 0.2f, 0.2f);
    t.world.Advance(1.0f);
    // Calls fall due at 0.2, 0.4, 0.6, 0.8 and 1.0 s, the last right at the end of the advance.
    EXPECT_EQ(t.first->pings, 5);
    t.first->CancelInvoke("Ping");
    t.world.Advance(1.0f);
    EXPECT_EQ(t.first->pings, 5);
}

TEST(Invoke, DeactivationCancelsAndCancelAllCancelsEveryName) {
    TwoCounters t;
    t.first->InvokeRepeating("Ping", 0.1f, 0.1f);
    t.second->Invoke("Ping", 0.1f);
    t.second->Invoke("Add", 0.1f);
    // Without a name this drops both of the second counter's invokes, leaving the first's
    // repeating one for the deactivation to cancel.
    t.second->CancelInvoke();
    t.obj->SetActive(false);
    t.obj->SetActive(true);
    t.world.Advance(0.5f);
    EXPECT_EQ(t.first->pings, 0);
    EXPECT_EQ(t.second->pings, 0);
}

}  // namespace
