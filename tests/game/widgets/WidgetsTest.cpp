/*
 * Runs the progress bar, the pulsing scale, the pressed button and the sound panel in small scenes
 * made for each test. Each test registers a builder under a scene name, loads it, then drives the
 * widget by direct calls, simulated touches or passing frames. The builders capture locals by
 * reference and run at LoadScene, so handles such as bar and control are usable only after that
 * call.
 */
#include <gtest/gtest.h>

#include "engine/anim/AnimationClip.h"
#include "engine/anim/Animator.h"
#include "engine/anim/AnimatorControllerBuilder.h"
#include "engine/app/Settings.h"
#include "engine/audio/AudioSource.h"
#include "engine/core/SceneRegistry.h"
#include "engine/core/Time.h"
#include "engine/ui/Button.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/Image.h"
#include "engine/ui/RectTransform.h"
#include "game/GameWorld.h"
#include "game/audio/AudioSceneBuilder.h"
#include "game/audio/SoundManager.h"
#include "game/audio/SoundSettings.h"
#include "game/kit/SceneKit.h"
#include "game/widgets/ButtonControll.h"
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
    // The bar is hidden from the start, before any progress has been set.
    EXPECT_FALSE(bar->BarBottom->enabled());

    struct Case {
        float set, value, height;
        bool shown;
    };
    // The heights fit 23 + 361 * value, where 23 is the fill's starting height: 0.5 gives 203.5
    // and 0.01 gives 26.61. The order of the cases matters: 0.005 and -1 hide the bar without
    // resizing it, so the 384 left by the full bar remains.
    for (Case c : {Case{0.5f, 0.5f, 203.5f, true}, {1.5f, 1, 384, true}, {0.005f, 0.005f, 384, false},
                   {-1, 0, 384, false}, {0.01f, 0.01f, 26.61f, true}}) {
        bar->SetProgress(c.set);
        EXPECT_FLOAT_EQ(bar->Value, c.value) << c.set;
        EXPECT_EQ(bar->BarBottom->enabled(), c.shown) << c.set;
        EXPECT_EQ(bar->BarTop->enabled(), c.shown) << c.set;
        EXPECT_NEAR(bar->rtBarTop->sizeDelta().y, c.height, 1e-3f) << c.set;
        // Only the height follows the progress; the width stays as built.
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
    // Both start outside the possible range of 1 to 3, so the first frame replaces them.
    float lo = 10, hi = 0;
    // The frames must span a whole swing, which at sin(2t) lasts about 3.14 s, for both extremes
    // to be met.
    for (int i = 0; i < 240; ++i) {
        world.Frames(1);
        const float s = pulse->transform().localScale.x;
        // The swing is half the starting scale either way, so a start of 2 runs between 1 and 3.
        // Multiplying, not adding, keeps it in proportion to the size the object was given.
        EXPECT_NEAR(s, 2 * (1 + 0.5f * std::sin(Time::time * 2)), 1e-4f);
        lo = std::min(lo, s);
        hi = std::max(hi, s);
    }
    EXPECT_NEAR(lo, 1, 0.01f);
    EXPECT_NEAR(hi, 3, 0.01f);
}

}  // namespace

namespace {

TEST(ButtonControllTest, APressDraggedOffTheButtonDoesNotClick) {
    GameWorld world;
    int clicks = 0;
    Ref<ButtonControll> control;
    SceneRegistry::Add("Pressed", [&] {
        kit::MainCamera();
        Canvas& canvas = kit::MainCanvas();
        Button& button = kit::Button(canvas.transform(), "Go", "ui/button_round", {0, 0}, canvas.gameObject(), "Nobody",
                                     {}, {200, 200});
        button.onClick.AddListener([&] { ++clicks; });
        button.gameObject().AddComponent<Animator>().runtimeAnimatorController =
            AnimatorControllerBuilder().Bool("bPointerIn").Trigger("Highlighted").State("Idle", AnimationClip::Create("Idle", 1)).Build();
        control = button.gameObject().AddComponent<ButtonControll>();
        kit::EventSystem();
    });
    world.LoadScene("Pressed");
    const Vector2 centre = world.ScreenPointOf(*world.Find("Canvas/Go"));

    world.Press(centre);
    EXPECT_TRUE(control->bPointerIn);
    EXPECT_FALSE(control->bPointerUp);
    // The drag must end outside the button, because leaving it while pressed is what turns
    // interactable off.
    world.DragTo(centre + Vector2{300, 0}, 0.1f);
    EXPECT_FALSE(control->bPointerIn);
    EXPECT_FALSE(control->btn->interactable);
    // Coming back before the release would normally count as a click. The button has stayed
    // non-interactable since the finger left, so none is counted.
    world.DragTo(centre, 0.1f);
    world.Release();
    EXPECT_EQ(clicks, 0);
    EXPECT_TRUE(control->bPointerUp);

    world.Tap(centre);  // the next press makes it interactable again
    EXPECT_EQ(clicks, 1);
}

TEST(SoundSettingsTest, TogglesMuteStoreAndShowTheirOverlays) {
    GameWorld world;
    Ref<SoundSettings> settings;
    SceneRegistry::Add("SoundPanel", [&] {
        BuildSoundManager();
        kit::MainCamera();
        Canvas& canvas = kit::MainCanvas();
        kit::Image(canvas.transform(), "SoundOnOff", "ui/button_round", {-100, 0});
        kit::Image(canvas.transform(), "MusicOnOff", "ui/button_round", {100, 0});
        settings = canvas.gameObject().AddComponent<SoundSettings>();
    });
    world.LoadScene("SoundPanel");
    // Looks the image up by name on each call and reads whether it is drawn. An overlay that shows
    // means the channel is off.
    auto overlay = [&](const char* name) { return world.Find(std::string("Canvas/") + name)->GetComponent<Image>()->enabled(); };
    SoundManager* sm = SoundManager::Instance();

    settings->SoundOnOff();
    EXPECT_EQ(SoundManager::soundOn, 0);
    EXPECT_TRUE(sm->Cotton->mute);
    EXPECT_TRUE(overlay("SoundOnOff"));
    // The fallback -1 tells a stored 0 from a key that was never written.
    EXPECT_EQ(Settings::GetInt("SoundOn", -1), 0);
    settings->SoundOnOff();
    EXPECT_FALSE(sm->Cotton->mute);
    EXPECT_FALSE(overlay("SoundOnOff"));

    settings->MusicOnOff();  // music was on: fades out, overlay shown
    EXPECT_EQ(SoundManager::musicOn, 0);
    EXPECT_TRUE(overlay("MusicOnOff"));
    EXPECT_EQ(Settings::GetInt("MusicOn", -1), 0);
    // The music stops only at the end of its fade, so isPlaying is checked after 0.2 s and not
    // straight after the toggle.
    world.Advance(0.2f);
    EXPECT_FALSE(sm->gameplayMusic->isPlaying());
    settings->MusicOnOff();
    // Switching back on needs no wait: the music plays at once.
    EXPECT_TRUE(sm->gameplayMusic->isPlaying());
    EXPECT_FALSE(overlay("MusicOnOff"));
}

}  // namespace
