#include "game/home/HospitalStandIn.h"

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
    if (LevelTransition::Instance) LevelTransition::Instance->HideSceneAndLoadNext("Select Place");
    GameData::IncrementButtonNextClickedCount();
}
