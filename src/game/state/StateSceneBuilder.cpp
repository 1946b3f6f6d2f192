#include "game/state/StateSceneBuilder.h"

#include "engine/anim/AnimationClip.h"
#include "engine/anim/Animator.h"
#include "engine/anim/AnimatorControllerBuilder.h"
#include "engine/core/SceneObject.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/Image.h"
#include "engine/ui/Text.h"
#include "game/kit/SceneKit.h"
#include "game/state/LevelTransition.h"

using namespace engine;

namespace {

// Above a 9:16 screen, out of sight: where the cover starts closing and ends opening.
constexpr Vector2 kRaised{0, 1400};
// Open, it waits far above every screen (a taller one would show it at kRaised).
constexpr Vector2 kParked{0, 4000};
constexpr Vector2 kDown{0, 0};

std::shared_ptr<AnimatorController> CoverController() {
    // Eased by its keys: slow start, fast middle, soft landing, down before 1.2 s.
    auto closing = AnimationClip::Create("Closing", 1.1f);
    closing->AnchoredPosition("Cover", {{0, kRaised}, {0.3f, {0, 1230}}, {0.6f, {0, 700}}, {0.9f, {0, 140}}, {1.1f, kDown}});
    // Out of a 9:16 screen at 0.6 s, it goes on at that speed out of the tallest one.
    auto opening = AnimationClip::Create("Opening", 0.8f);
    opening->AnchoredPosition("Cover",
                              {{0, kDown}, {0.2f, {0, 180}}, {0.45f, {0, 900}}, {0.6f, kRaised}, {0.8f, {0, 2100}}});
    auto opened = AnimationClip::Create("Opened", 0.1f);
    opened->AnchoredPosition("Cover", {{0, kParked}});

    return AnimatorControllerBuilder()
        .Bool("bClose")
        .State("Opened", opened)
        .State("Closing", closing)
        .State("Opening", opening)
        .Transition("Opened", "Closing")
        .When("bClose", true)
        .Transition("Opening", "Closing")
        .When("bClose", true)
        .Transition("Opening", "Opened")
        .ExitTime(1)
        .Transition("Closing", "Opening")
        .When("bClose", false)
        .Build();
}

}  // namespace

SceneObject& BuildTransitionCover() {
    Canvas& canvas = kit::MainCanvas("LevelTransition");
    canvas.planeDistance = 9;  // in front of the scene's own interface
    SceneObject& root = canvas.gameObject();
    Image& cover = kit::FullScreenImage(root.transform(), "Cover", "ui/transition_cover");
    cover.raycastTarget = false;
    kit::Label(cover.transform(), "Title", "INK PARLOUR", {0, 0}, {300, 60}, 34, kit::palette::Cream,
               TextAnchor::MiddleCenter, true);
    root.AddComponent<Animator>().runtimeAnimatorController = CoverController();
    root.AddComponent<LevelTransition>();
    return root;
}

// Once nextLevelName is set, the cover's LevelTransition requests that scene from its Awake, so
// this one is only passed through.
void BuildTransitionScene() {
    kit::MainCamera();
    BuildTransitionCover();
}
