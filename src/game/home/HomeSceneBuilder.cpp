#include "game/home/HomeSceneBuilder.h"

#include "engine/core/SceneObject.h"
#include "engine/ui/Button.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/Image.h"
#include "game/home/HomeScene.h"
#include "game/kit/SceneKit.h"
#include "game/state/BlockClicks.h"
#include "game/state/TransitionCover.h"
#include "game/widgets/ContinuousScaleAnimation.h"

using namespace engine;

void BuildHomeScene() {
    SceneObject& camera = kit::MainCamera();
    camera.AddComponent<HomeScene>();
    BuildTransitionCover();

    Canvas& canvas = kit::MainCanvas();
    Transform& root = canvas.transform();
    kit::FullScreenImage(root, "Background", "ui/home_background");
    kit::Image(root, "Logo", "boot/logo", {0, 400});

    Button& play = kit::Button(root, "PlayButton", "ui/button_play", {0, -170}, camera, "btnPlayClick");
    ContinuousScaleAnimation& pulse = play.gameObject().AddComponent<ContinuousScaleAnimation>();
    pulse.scaleFactor = 0.06f;
    pulse.speed = 4;

    canvas.gameObject().AddComponent<BlockClicks>();
    kit::BlockAll(canvas);
    kit::EventSystem();
}
