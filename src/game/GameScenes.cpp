/*
 * Ties each scene name to the function that builds the scene. Scenes are loaded by these strings,
 * for example "HomeScene" from the consent form and "GoogleUmpScene" from the ad controller, so a
 * name changed here must change at its callers too.
 */
#include "game/GameScenes.h"

#include "engine/core/SceneRegistry.h"
#include "game/ads/AdsSceneBuilder.h"
#include "game/boot/BootSceneBuilder.h"
#include "game/checkup/CheckupSceneBuilder.h"
#include "game/home/HomeSceneBuilder.h"
#include "game/location/LocationSceneBuilder.h"
#include "game/salon/SalonSceneBuilder.h"
#include "game/state/StateSceneBuilder.h"

using engine::SceneRegistry;

void RegisterGameScenes() {
    SceneRegistry::Add("Intro", BuildIntroScene);
    SceneRegistry::Add("Splash", BuildSplashScene);
    SceneRegistry::Add("Start", BuildStartScene);
    SceneRegistry::Add("HomeScene", BuildHomeScene);
    SceneRegistry::Add("SelectModel", BuildSelectModelScene);
    SceneRegistry::Add("Hospital", BuildHospitalScene);
    // The name contains a space, and callers must spell it the same way.
    SceneRegistry::Add("Select Place", BuildSelectPlaceScene);
    SceneRegistry::Add("TattooSalon", BuildSalonScene);
    SceneRegistry::Add("TattooPicture", BuildTattooPictureScene);
    SceneRegistry::Add("TransitionScene", BuildTransitionScene);
    SceneRegistry::Add("GoogleUmpScene", BuildGoogleUmpScene);
}
