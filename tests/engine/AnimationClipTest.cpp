/*
 * Checks the animation data without an engine or a scene: how a track turns keys into a value at a
 * time, how a clip collects tracks and events, and how the controller builder turns names into
 * indices. Tracks and events are read back directly from the built objects. Mistakes made in the
 * builder show up as log errors, which a temporary sink counts.
 */
#include <gtest/gtest.h>

#include <string>

#include "engine/anim/AnimationClip.h"
#include "engine/anim/AnimatorControllerBuilder.h"
#include "engine/core/Log.h"

using namespace engine;

namespace {

TEST(AnimationTrack, EvaluatesBetweenAndBeyondItsKeys) {
    AnimationTrack linear;
    linear.AddKey(1, {10, 0, 0, 0});
    linear.AddKey(0.5f, {0, 4, 0, 0});  // out of order: sorted in
    linear.AddKey(2, {10, 8, 0, 0});
    // Copied after the keys are in, so both tracks hold the same keys and differ only in
    // interpolation.
    AnimationTrack step = linear;
    step.interpolation = Interpolation::Step;

    struct Case {
        float time, linearX, linearY, stepX;
    };
    // At 0.75 the neighbours are (0, 4) and (10, 0), which blend to (5, 2). At 1.5 they are (10,
    // 0) and (10, 8), so x rests at 10 while y reaches 4.
    const Case cases[] = {
        {0, 0, 4, 0},       // before the first key: its value
        {0.5f, 0, 4, 0},    // on a key
        {0.75f, 5, 2, 0},   // half-way: linear blends, step keeps the key before
        {1, 10, 0, 10},
        {1.5f, 10, 4, 10},
        {3, 10, 8, 10},     // after the last key: its value
    };
    for (const Case& c : cases) {
        EXPECT_NEAR(linear.Evaluate(c.time)[0], c.linearX, 1e-5) << c.time;
        EXPECT_NEAR(linear.Evaluate(c.time)[1], c.linearY, 1e-5) << c.time;
        EXPECT_NEAR(step.Evaluate(c.time)[0], c.stepX, 1e-5) << c.time;
    }
    // A track without keys gives the default value instead of reading a key that is not there.
    EXPECT_EQ(AnimationTrack{}.Evaluate(1), (AnimationValue{}));
}

// The events are added as 0.5 then 0.1 and must come out the other way round, while tracks keep
// the order they were added in.
TEST(AnimationClip, BuildsTracksAndKeepsEventsInTimeOrder) {
    auto clip = AnimationClip::Create("Open", 0.5f);
    clip->Active("Hand", {{0, false}, {0.2f, true}})
        .GraphicColor("Body", {{0, Color(1, 0, 0, 0.5f)}})
        .Event(0.5f, "MenuOpened")
        .Event(0.1f, "Sparkle", std::string("gold"));
    ASSERT_EQ(clip->tracks.size(), 2u);
    EXPECT_EQ(clip->tracks[0].path, "Hand");
    EXPECT_EQ(clip->tracks[0].interpolation, Interpolation::Step);  // on/off never blends
    // On/off is held as a number in the first channel, and just before the key at 0.2 it is still
    // 0.
    EXPECT_FLOAT_EQ(clip->tracks[0].Evaluate(0.19f)[0], 0);
    EXPECT_EQ(clip->tracks[1].Evaluate(0), (AnimationValue{1, 0, 0, 0.5f}));
    ASSERT_EQ(clip->events.size(), 2u);
    EXPECT_EQ(clip->events[0].function, "Sparkle");
    EXPECT_EQ(std::get<std::string>(clip->events[0].arg), "gold");
    EXPECT_EQ(clip->events[1].function, "MenuOpened");
}

// Indices follow the order of declaration: "IsOpen" is parameter 0 and "EnableImage" 1, "Closed"
// is state 0 and "Open" 1. The any-state transition is declared last yet comes out as transition
// 0.
TEST(AnimatorControllerBuilder, ResolvesNamesAndTriesAnyStateTransitionsFirst) {
    auto c = AnimatorControllerBuilder()
                 .Bool("IsOpen", true)
                 .Trigger("EnableImage")
                 .State("Closed", nullptr)
                 .State("Open", nullptr).Loop().Speed(2)
                 .Default("Open")
                 .Transition("Open", "Closed").When("IsOpen", false).ExitTime(0.5f)
                 .FromAnyState("Open").OnTrigger("EnableImage")
                 .Build();
    EXPECT_EQ(c->defaultState, 1);
    EXPECT_TRUE(c->parameters[0].defaultValue);
    EXPECT_TRUE(c->states[1].loop);
    EXPECT_FLOAT_EQ(c->states[1].speed, 2);
    ASSERT_EQ(c->transitions.size(), 2u);
    EXPECT_EQ(c->transitions[0].from, AnimatorController::kAnyState);
    EXPECT_EQ(c->transitions[0].conditions[0].parameter, 1);
    EXPECT_EQ(c->transitions[1].from, 1);
    EXPECT_EQ(c->transitions[1].to, 0);
    EXPECT_TRUE(c->transitions[1].bHasExitTime);
    EXPECT_FALSE(c->transitions[1].conditions[0].value);
}

TEST(AnimatorControllerBuilder, LogsMistakesAndSkipsThem) {
    int errors = 0;
    Log::SetEchoToStderr(false);
    // The sink refers to the local counter, so it has to be removed before the test returns.
    const int sink = Log::AddSink([&](LogLevel level, std::string_view) { errors += level == LogLevel::Error; });
    auto c = AnimatorControllerBuilder()
                 .Bool("bShow")
                 .State("Idle", nullptr)
                 .Transition("Idle", "Nowhere")  // unknown state
                 .Transition("Idle", "Idle").OnTrigger("bShow")  // a bool used as a trigger
                 .Build();
    Log::RemoveSink(sink);
    Log::SetEchoToStderr(true);
    EXPECT_EQ(errors, 2);
    // The unknown state costs the whole transition. The wrong trigger costs only its condition, so
    // the "Idle" to "Idle" transition stays with none.
    ASSERT_EQ(c->transitions.size(), 1u);
    EXPECT_TRUE(c->transitions[0].conditions.empty());
}

}  // namespace
