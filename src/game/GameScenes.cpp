#include "game/GameScenes.h"

#include "engine/core/SceneObject.h"
#include "engine/core/SceneRegistry.h"
#include "engine/core/Transform.h"
#include "engine/core/World.h"
#include "engine/ui/Canvas.h"
#include "game/ads/AdsSceneBuilder.h"
#include "game/boot/BootSceneBuilder.h"
#include "game/checkup/CheckupSceneBuilder.h"
#include "game/checkup/HospitalScene.h"
#include "game/home/HomeSceneBuilder.h"
#include "game/location/LocationSceneBuilder.h"
#include "game/location/TattooPicture.h"
#include "game/menu/MenuSceneBuilder.h"
#include "game/popup/FreezeTimeWhileOpen.h"
#include "game/salon/SalonSceneBuilder.h"
#include "game/salon/TattooSalonGameplay.h"
#include "game/state/StateSceneBuilder.h"

using engine::SceneRegistry;

namespace {

// The check-up, the salon and the picture draw a More-games button over play. Their
// builders leave an empty "PopUps" on the canvas; here, where the menus meet those
// screens, each gets its menu manager and the more-games popup, which holds game time
// still while it is open.
template <class Screen>
void AddMoreGames() {
    engine::SceneObject& canvas = *engine::World::Find("Canvas");
    BuildMenuManager(*canvas.GetComponent<engine::Canvas>());
    engine::SceneObject& popup = BuildMoreGamesPopup(*canvas.transform().Find("PopUps"), canvas);
    popup.AddComponent<FreezeTimeWhileOpen>();
    engine::World::FindObjectOfType<Screen>()->PupUpMoreGames = popup;
}

template <void (*build)(), class Screen>
void WithMoreGames() {
    build();
    AddMoreGames<Screen>();
}

}  // namespace

void RegisterGameScenes() {
    SceneRegistry::Add("Intro", BuildIntroScene);
    SceneRegistry::Add("Splash", BuildSplashScene);
    SceneRegistry::Add("Start", BuildStartScene);
    SceneRegistry::Add("HomeScene", BuildHomeScene);
    SceneRegistry::Add("SelectModel", BuildSelectModelScene);
    SceneRegistry::Add("Hospital", WithMoreGames<BuildHospitalScene, HospitalScene>);
    SceneRegistry::Add("Select Place", BuildSelectPlaceScene);
    SceneRegistry::Add("TattooSalon", WithMoreGames<BuildSalonScene, TattooSalonGameplay>);
    SceneRegistry::Add("TattooPicture", WithMoreGames<BuildTattooPictureScene, TattooPicture>);
    SceneRegistry::Add("TransitionScene", BuildTransitionScene);
    SceneRegistry::Add("GoogleUmpScene", BuildGoogleUmpScene);
}
