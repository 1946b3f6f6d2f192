/*
 * Checks two widgets in a small game world: a bar whose fill grows with its value, and an object
 * whose scale swings along a sine wave. Each test registers a scene builder under a name and then
 * loads it, and the references it holds are filled only by that load. The bar is then driven by
 * direct calls, the scale by running frames.
 */
#include <gtest/gtest.h>

#include "GameWorld.h"
#include "engine/core/SceneRegistry.h"
#include "engine/core/Time.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/Image.h"
#include "engine/ui/RectTransform.h"
#include "game/kit/SceneKit.h"
#include "game/widgets/ContinuousScaleAnimation.h"
#include "game/widgets/ProgressBar.h"

using namespace engine;
using gametest::GameWorld;

namespace {

TEST(ProgressBarTest, ClampsSizesTheFillAndHidesWhenEmpty) {
    GameWorld world;
    Ref<ProgressBar> bar;
    SceneRegistry::Add("Bar", [&] {
        kit::MainCamera();
        Canvas& canvas = kit::MainCanvas();
        Image& bottom = kit::Image(canvas.transform(), "Bar", "ui/bar_bottom", {0, 0}, {60, 400});
        Image& top = kit::Image(bottom.transform(), "Fill", "ui/bar_top", {0, 0}, {44, 23});
        bar = bottom.gameObject().AddComponent<ProgressBar>();
        bar->BarBottom = bottom;
        bar->BarTop = top;
    });
    world.LoadScene("Bar");
    EXPECT_FALSE(bar->BarBottom->enabled());

    struct Case {
        float set, value, height;
        bool shown;
    };
    // The fill runs from 23 to 384: 0.5 gives 23 + 0.5 * 361 = 203.5. The order matters, since a
    // hidden bar is not resized: 0.005 and -1 still read the 384 left by 1.5.
    for (Case c : {Case{0.5f, 0.5f, 203.5f, true}, {1.5f, 1, 384, true}, {0.005f, 0.005f, 384, false},
                   {-1, 0, 384, false}, {0.01f, 0.01f, 26.61f, true}}) {
        bar->SetProgress(c.set);
        EXPECT_FLOAT_EQ(bar->Value, c.value) << c.set;
        EXPECT_EQ(bar->BarBottom->enabled(), c.shown) << c.set;
        EXPECT_EQ(bar->BarTop->enabled(), c.shown) << c.set;
        EXPECT_NEAR(bar->rtBarTop->sizeDelta().y, c.height, 1e-3f) << c.set;
        EXPECT_FLOAT_EQ(bar->rtBarTop->sizeDelta().x, 44) << c.set;
    }
}

TEST(ContinuousScaleTest, SwingsAroundTheStartingScale) {
    GameWorld world;
    Ref<SceneObject> pulse;
    SceneRegistry::Add("Pulse", [&] {
        pulse = SceneObject::Create("Pulse");
        pulse->transform().localScale = {2, 2, 1};
        pulse->AddComponent<ContinuousScaleAnimation>();
    });
    world.LoadScene("Pulse");
    float lo = 10, hi = 0;
    for (int i = 0; i < 240; ++i) {
        world.Frames(1);
        const float s = pulse->transform().localScale.x;
        // With a base of 2 this swings between 2 * 0.5 = 1 and 2 * 1.5 = 3.
        EXPECT_NEAR(s, 2 * (1 + 0.5f * std::sin(Time::time * 2)), 1e-4f);
        lo = std::min(lo, s);
        hi = std::max(hi, s);
    }
    EXPECT_NEAR(lo, 1, 0.01f);
    EXPECT_NEAR(hi, 3, 0.01f);
}

}  // namespace
