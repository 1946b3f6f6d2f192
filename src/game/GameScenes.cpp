#include "game/GameScenes.h"

#include "engine/core/SceneRegistry.h"
#include "game/boot/BootSceneBuilder.h"
#include "game/checkup/CheckupSceneBuilder.h"
#include "game/home/HomeSceneBuilder.h"
#include "game/state/StateSceneBuilder.h"

using engine::SceneRegistry;

void RegisterGameScenes() {
    SceneRegistry::Add("Intro", BuildIntroScene);
    SceneRegistry::Add("Splash", BuildSplashScene);
    SceneRegistry::Add("Start", BuildStartScene);
    SceneRegistry::Add("HomeScene", BuildHomeScene);
    SceneRegistry::Add("Hospital", BuildHospitalScene);
    SceneRegistry::Add("TransitionScene", BuildTransitionScene);
}
