#include "game/GameScenes.h"

#include "engine/core/SceneRegistry.h"
#include "game/boot/BootScenes.h"
#include "game/home/HomeScenes.h"
#include "game/salon/SalonSceneBuilder.h"
#include "game/state/TransitionCover.h"

using engine::SceneRegistry;

void RegisterGameScenes() {
    SceneRegistry::Add("Intro", BuildIntroScene);
    SceneRegistry::Add("Splash", BuildSplashScene);
    SceneRegistry::Add("Start", BuildStartScene);
    SceneRegistry::Add("HomeScene", BuildHomeScene);
    SceneRegistry::Add("TattooSalon", BuildSalonScene);
    SceneRegistry::Add("TransitionScene", BuildTransitionScene);
}
