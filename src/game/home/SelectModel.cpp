/*
 * Answers the buttons of the model-selection screen. The constructor registers each handler under
 * its name, and Start reveals the scene, holds clicks back and sets the overlay from the current
 * sound state, which SoundToggle reads and flips.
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
    LevelTransition::Reveal();
    BlockClicks::BlockFor(1);
    SoundToggle::ShowState(SoundOff);
}

void SelectModel::btnSoundClicked() { SoundToggle::Toggle(SoundOff); }

void SelectModel::btnHomeClicked() {
    LevelTransition::LoadNext("HomeScene");
    BlockClicks::BlockFor(1);
    GameData::IncrementButtonHomeClickedCount();
    SoundManager::Click();
}

// The block is given no duration, unlike the one second Home asks for, and this handler does not
// lift it itself.
void SelectModel::ButtonMoreGamesClicked() {
    BlockClicks::Block(true);
    if (menuManager) menuManager->ShowPopUpMenu(PupUpMoreGames.Get());
    SoundManager::Click();
}
