/*
 * Handles the buttons around the carousel; choosing a customer is left to the carousel itself.
 * Taps arrive through the names registered in the constructor, and Start reveals the scene with
 * clicks held off for the first second.
 */
#include "game/home/SelectModel.h"

#include "engine/core/SceneObject.h"
#include "engine/input/Input.h"
#include "game/audio/SoundManager.h"
#include "game/home/SoundToggle.h"
#include "game/menu/MenuManager.h"
#include "game/state/BlockClicks.h"
#include "game/state/GameData.h"
#include "game/state/LevelTransition.h"

using namespace engine;

SelectModel::SelectModel() {
    Answer("btnSoundClicked", &SelectModel::btnSoundClicked);
    Answer("btnHomeClicked", &SelectModel::btnHomeClicked);
    Answer("ButtonMoreGamesClicked", &SelectModel::ButtonMoreGamesClicked);
}

void SelectModel::Start() {
    Input::multiTouchEnabled = false;
    if (LevelTransition::Instance) LevelTransition::Instance->ShowScene();
    if (BlockClicks::Instance) {
        BlockClicks::Instance->SetBlockAll(true);
        BlockClicks::Instance->SetBlockAllDelay(1, false);
    }
    // The sound state outlives the scene, so the overlay is brought in line with it on entry.
    SoundToggle::ShowState(SoundOff);
}

void SelectModel::btnSoundClicked() { SoundToggle::Toggle(SoundOff); }

// The block covers the second after the tap, so a repeated tap cannot ask for the transition or
// raise the click count again in that time.
void SelectModel::btnHomeClicked() {
    if (LevelTransition::Instance) LevelTransition::Instance->HideSceneAndLoadNext("HomeScene");
    if (BlockClicks::Instance) {
        BlockClicks::Instance->SetBlockAll(true);
        BlockClicks::Instance->SetBlockAllDelay(1, false);
    }
    GameData::IncrementButtonHomeClickedCount();
    if (SoundManager* sm = SoundManager::Instance()) sm->Play_ButtonClick();
}

void SelectModel::ButtonMoreGamesClicked() {
    if (BlockClicks::Instance) BlockClicks::Instance->SetBlockAll(true);
    if (menuManager) menuManager->ShowPopUpMenu(PupUpMoreGames.Get());
    if (SoundManager* sm = SoundManager::Instance()) sm->Play_ButtonClick();
}
