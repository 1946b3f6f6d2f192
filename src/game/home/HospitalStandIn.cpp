#include "game/home/HospitalStandIn.h"

#include "engine/core/SceneRegistry.h"
#include "game/audio/SoundManager.h"
#include "game/state/BlockClicks.h"
#include "game/state/GameData.h"
#include "game/state/LevelTransition.h"

HospitalStandIn::HospitalStandIn() { Answer("ButtonNextClicked", &HospitalStandIn::ButtonNextClicked); }

void HospitalStandIn::Start() {
    if (LevelTransition::Instance) LevelTransition::Instance->ShowScene();
}

void HospitalStandIn::ButtonNextClicked() {
    if (SoundManager* sm = SoundManager::Instance()) sm->Play_ButtonClick();
    if (BlockClicks::Instance) BlockClicks::Instance->SetBlockAll(true);
    // Until the location screen is built, the salon takes the customer at the first place:
    // a Next that led nowhere left the screen with no way out.
    const bool bLocationScreen = engine::SceneRegistry::Find("Select Place") != nullptr;
    if (!bLocationScreen && GameData::selectedLocation == 0) GameData::selectedLocation = 1;
    if (LevelTransition::Instance)
        LevelTransition::Instance->HideSceneAndLoadNext(bLocationScreen ? "Select Place" : "TattooSalon");
    GameData::IncrementButtonNextClickedCount();
}
