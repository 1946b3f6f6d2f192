/*
 * Runs coroutines on a behaviour in a small scene and checks when they resume: after a scaled
 * wait, at a fixed step, on the next frame or at the end of a frame. The coroutines leave their
 * traces in a step log or in counters owned by the test, which then steps the world by frames or
 * seconds and compares. The later tests cover what ends a routine: stopping it, deactivating its
 * object or destroying it.
 */
#include <gtest/gtest.h>

#include "CoreTestFixtures.h"
#include "engine/core/Time.h"

using namespace coretest;

namespace {

// Logs the steps of its sequences with the scaled time at each.
class Sequencer : public Behaviour {
public:
    std::vector<std::pair<std::string, float>> steps;

    // Logs before each wait and once after the last, so n repeats give n + 1 entries. The tag is
    // taken by value because the coroutine keeps its own copy across suspensions, where a
    // reference to a temporary would dangle.
    Routine Waits(std::string tag, float seconds, int repeats) {
        for (int i = 0; i < repeats; ++i) {
            steps.emplace_back(tag, Time::time);
            co_await WaitSeconds{seconds};
        }
        steps.emplace_back(tag + ".end", Time::time);
    }
    // Loops without end, so it runs until stopped from outside. The count rises after the wait, so
    // starting the routine leaves it at 0.
    Routine FixedSteps(int* count) {
        for (;;) {
            co_await WaitFixedStep{};
            ++*count;
        }
    }
    Routine Frames(int* count) {
        for (;;) {
            co_await NextFrame{};
            ++*count;
        }
    }
    Routine EndOfFrame(std::vector<std::string>* order) {
        co_await WaitEndOfFrame{};
        order->push_back("endOfFrame");
    }
    void LateUpdate() override {
        // Most tests leave order null, and then LateUpdate records nothing.
        if (order) order->push_back("LateUpdate");
    }
    std::vector<std::string>* order = nullptr;
};

struct RoutineWorld {
    engine::testing::World world;
    Ref<Sequencer> seq;
    Ref<SceneObject> obj;
    RoutineWorld() {
        SceneRegistry::Add("Routines", [this] {
            obj = SceneObject::Create("Seq");
            seq = obj->AddComponent<Sequencer>();
        });
        world.LoadScene("Routines");
    }
};

TEST(Routine, FirstStepRunsAtOnceAndWaitsRunInScaledTime) {
    RoutineWorld w;
    w.seq->StartRoutine("W", w.seq->Waits("w", 0.5f, 2));
    ASSERT_EQ(w.seq->steps.size(), 1u);  // before any frame
    // 0.49 s is just short of the 0.5 s wait, and 0.02 s more crosses it.
    w.world.Advance(0.49f);
    EXPECT_EQ(w.seq->steps.size(), 1u);
    w.world.Advance(0.02f);
    EXPECT_EQ(w.seq->steps.size(), 2u);
    w.world.Advance(0.5f);
    ASSERT_EQ(w.seq->steps.size(), 3u);
    EXPECT_EQ(w.seq->steps.back().first, "w.end");
    EXPECT_FALSE(w.seq->IsRoutineRunning("W"));
}

TEST(Routine, WholeFrameWaitsDoNotDrift) {
    // 20 waits of 0.15 s at 60 frames a second end after exactly 180 frames.
    RoutineWorld w;
    // 0.15 s is 9 frames at 60 a second, and 20 × 9 = 180. After 179 frames all 20 waits have
    // begun but the end isn't logged; a wait that ran one frame long each time would finish 20
    // frames late.
    w.seq->StartRoutine("Bar", w.seq->Waits("bar", 0.15f, 20));
    w.world.Frames(179);
    EXPECT_EQ(w.seq->steps.size(), 20u);
    w.world.Frames(1);
    EXPECT_EQ(w.seq->steps.back().first, "bar.end");
}

TEST(Routine, TimeScaleZeroFreezesWaitsAndFixedStepsButNotFrames) {
    RoutineWorld w;
    int fixed = 0, frames = 0;
    w.seq->StartRoutine("W", w.seq->Waits("w", 0.1f, 1));
    w.seq->StartRoutine("F", w.seq->FixedSteps(&fixed));
    w.seq->StartRoutine("N", w.seq->Frames(&frames));
    Time::timeScale = 0;
    w.world.Advance(1.0f);
    EXPECT_EQ(w.seq->steps.size(), 1u);
    EXPECT_EQ(fixed, 0);
    // Advance still runs its 60 frames for one second, since it isn't slowed by the time scale.
    EXPECT_EQ(frames, 60);
    Time::timeScale = 1;
    w.world.Advance(0.2f);
    EXPECT_EQ(w.seq->steps.back().first, "w.end");
    EXPECT_GT(fixed, 0);
}

TEST(Routine, FiftyFixedStepsPerSecondWhateverTheFrameRate) {
    for (float fps : {30.f, 60.f, 144.f}) {
        engine::testing::World world({.frameSeconds = 1.f / fps});
        Ref<Sequencer> seq;
        SceneRegistry::Add("Fixed", [&] { seq = SceneObject::Create("S").AddComponent<Sequencer>(); });
        world.LoadScene("Fixed");
        int fixed = 0;
        seq->StartRoutine("F", seq->FixedSteps(&fixed));
        // Two seconds of frames, so 100 steps at 50 a second, give or take one at the boundary. At
        // 30 fps some frames must hold two steps, at 144 many hold none.
        world.Frames(static_cast<int>(fps) * 2);
        EXPECT_NEAR(fixed, 100, 1) << fps << " fps";
    }
}

TEST(Routine, StopByNameStopsOnlyThatName) {
    RoutineWorld w;
    int a = 0, b = 0;
    w.seq->StartRoutine("A", w.seq->Frames(&a));
    w.seq->StartRoutine("A", w.seq->Frames(&a));
    w.seq->StartRoutine("B", w.seq->Frames(&b));
    w.world.Frames(2);
    w.seq->StopRoutine("A");
    EXPECT_FALSE(w.seq->IsRoutineRunning("A"));
    w.world.Frames(3);
    // Two routines named A share this counter: 2 routines × 2 frames = 4. B goes on through the
    // stop and counts 2 + 3 = 5.
    EXPECT_EQ(a, 4);
    EXPECT_EQ(b, 5);
    w.seq->StopAllRoutines();
    w.world.Frames(1);
    EXPECT_EQ(b, 5);
}

TEST(Routine, DeactivatingStopsAndReactivatingDoesNotResume) {
    RoutineWorld w;
    int n = 0;
    w.seq->StartRoutine("N", w.seq->Frames(&n));
    w.world.Frames(2);
    w.obj->SetActive(false);
    // No frame runs between the two calls, so the routine has to be stopped by the deactivation
    // itself and not by a later check.
    w.obj->SetActive(true);
    w.world.Frames(3);
    EXPECT_EQ(n, 2);
    EXPECT_FALSE(w.seq->IsRoutineRunning("N"));
}

TEST(Routine, DisablingTheBehaviourKeepsItsRoutinesGoing) {
    RoutineWorld w;
    int n = 0;
    w.seq->StartRoutine("N", w.seq->Frames(&n));
    w.seq->SetEnabled(false);
    w.world.Frames(3);
    EXPECT_EQ(n, 3);
}

TEST(Routine, DestroyedObjectsRoutineNeverResumes) {
    RoutineWorld w;
    int n = 0;
    w.seq->StartRoutine("N", w.seq->Frames(&n));
    w.world.Frames(1);
    engine::World::Destroy(*w.obj);
    w.world.Frames(4);
    EXPECT_EQ(n, 1);
}

TEST(Routine, EndOfFrameResumesAfterLateUpdate) {
    RoutineWorld w;
    std::vector<std::string> order;
    w.seq->order = &order;
    w.world.Frames(1);
    // The frame before has already logged a LateUpdate; clearing it leaves just the measured
    // frame's order.
    order.clear();
    w.seq->StartRoutine("E", w.seq->EndOfFrame(&order));
    w.world.Frames(1);
    EXPECT_EQ(order, (std::vector<std::string>{"LateUpdate", "endOfFrame"}));
}

TEST(Routine, StartingOnAnInactiveObjectIsRefusedWithAWarning) {
    RoutineWorld w;
    w.obj->SetActive(false);
    int n = 0;
    w.seq->StartRoutine("N", w.seq->Frames(&n));
    // A refused start isn't kept for later: activating the object doesn't run the routine.
    w.obj->SetActive(true);
    w.world.Frames(2);
    EXPECT_EQ(n, 0);
    EXPECT_TRUE(w.world.LogContains("couldn't be started"));
}

}  // namespace
