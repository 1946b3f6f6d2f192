#include <gtest/gtest.h>

#include <cstdlib>
#include <regex>
#include <set>
#include <string>
#include <vector>

#include "game/checkup/CheckupRig.h"
#include "engine/core/Random.h"
#include "engine/testing/World.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Text.h"
#include "game/kit/SceneKit.h"
#include "game/checkup/AnimationEvents.h"

using namespace engine;
using checkuptest::Checkup;

namespace {

TEST(AnimationEventsTest, ReadingsHaveTwoIntegerDigitsAndOneDecimal) {
    struct Case {
        float degrees;
        const char* text;
    };
    for (Case c : {Case{36.64f, "36.6"}, {5.f, "05.0"}, {37.96f, "38.0"}, {38.3f, "38.3"}, {0.04f, "00.0"}})
        EXPECT_EQ(AnimationEvents::FormatReading(c.degrees), c.text) << c.degrees;
}

// The display flickers through ten readings around 37, a tenth of a second apart, and
// settles between 36.5 and 36.8 degrees 1.1 s after it was switched on.
TEST(AnimationEventsTest, TheThermometerFlickersThenSettlesOnANormalTemperature) {
    for (uint32_t seed : {1u, 7u, 99u}) {
        Checkup world;
        Random::InitState(seed);
        Instrument& thermometer = world.Tool("ButtonThermometer");
        Text& reading = *thermometer.dragItem->Find("Display/Reading")->gameObject().GetComponent<Text>();
        world.SnapOn("ButtonThermometer");
        std::vector<std::string> shown{reading.text};
        float settledAt = -1;
        const float start = world.elapsed();
        while (world.elapsed() - start < 2.5f) {
            world.Frames(1);
            if (reading.text != shown.back()) {
                shown.push_back(reading.text);
                settledAt = world.elapsed();
            }
        }
        ASSERT_GE(shown.size(), 8u) << seed;
        ASSERT_LE(shown.size(), 12u) << seed;
        const std::regex format(R"(\d\d\.\d)");
        for (size_t i = 1; i < shown.size(); ++i) {
            ASSERT_TRUE(std::regex_match(shown[i], format)) << shown[i];
            const float value = std::strtof(shown[i].c_str(), nullptr);
            EXPECT_GE(value, 35.7f - 0.05f) << shown[i];
            EXPECT_LE(value, 38.3f + 0.05f) << shown[i];
        }
        const float last = std::strtof(shown.back().c_str(), nullptr);
        EXPECT_GE(last, 36.5f - 0.05f) << seed;
        EXPECT_LE(last, 36.8f + 0.05f) << seed;
        EXPECT_LT(settledAt - start, 2.0f) << "settled early in the exam";
        ASSERT_TRUE(world.AdvanceUntil([&] { return world.hospital().bTemperatureOK; }, 3));
        EXPECT_EQ(reading.text, shown.back()) << "stays until the display goes";
    }
}

// Over many seeds the settled reading is always one of 36.5, 36.6, 36.7 and 36.8, and each
// of them comes up: never a fever, never a chill, never stuck.
TEST(AnimationEventsTest, TheSettledReadingOverManySeedsIsAlwaysNormal) {
    engine::testing::World world;
    SceneObject& thermometer = SceneObject::CreateWith<RectTransform>("Thermometer");
    RectTransform& display = kit::Rect(thermometer.transform(), "Display", {0, 0}, {78, 40});
    Text& reading = kit::Label(display, "Reading", "--.-", {0, 0}, {78, 40}, 28, kit::palette::Cream);
    AnimationEvents& events = thermometer.AddComponent<AnimationEvents>();
    std::set<std::string> settled;
    for (uint32_t seed = 1; seed <= 400; ++seed) {
        Random::InitState(seed);
        events.AnimThermometerIndicatorOn();
        world.Advance(1.2f);  // ten flickers a tenth of a second apart, then the settled one
        settled.insert(reading.text);
    }
    EXPECT_EQ(settled, (std::set<std::string>{"36.5", "36.6", "36.7", "36.8"}));
}

TEST(AnimationEventsTest, TheCottonPadsEndReachesItsExamEndByName) {
    Checkup world;
    HospitalScene& h = world.hospital();
    for (int exam : {1, 2, 3}) h.ExamOver(exam);
    world.Advance(2.5f);  // the pad's slot is shown and the pad has found the controller
    Instrument& pad = world.Tool("ButtonCotton");
    pad.dragItem->gameObject().SetActive(true);
    pad.dragItem->gameObject().GetComponent<AnimationEvents>()->AnimCottonEnd();
    EXPECT_TRUE(pad.bFinished);
    EXPECT_TRUE(h.bCottonOK);
    EXPECT_FALSE(pad.dragItem->gameObject().activeSelf());
}

TEST(AnimationEventsTest, RelaysWithoutAReceiverChangeNothing) {
    Checkup world;
    SceneObject& loose = SceneObject::Create("Loose");
    SceneObject& child = SceneObject::Create("Animated", &loose.transform());
    AnimationEvents& events = child.AddComponent<AnimationEvents>();
    events.AnimDropFromBottleEnd();
    events.AnimCottonEnd();
    events.AnimStethoscopeEnd();
    EXPECT_FALSE(world.hospital().bHeartOK);
    EXPECT_FALSE(world.hospital().bCottonOK);
    events.AnimCardiograph();
    EXPECT_FALSE(child.activeSelf());
}

}  // namespace
