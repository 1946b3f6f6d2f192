#include "game/home/HomeScene.h"

#include "engine/app/Application.h"
#include "engine/app/Settings.h"
#include "engine/core/SceneObject.h"
#include "engine/input/Input.h"
#include "game/audio/SoundManager.h"
#include "engine/ui/Text.h"
#include "game/home/CustomerNames.h"
#include "game/home/SoundToggle.h"
#include "game/menu/MenuManager.h"
#include "game/progress/SavedProgress.h"
#include "game/rewards/Rate.h"
#include "game/state/BlockClicks.h"
#include "game/state/LevelTransition.h"

using namespace engine;

HomeScene::HomeScene() {
    Answer("btnPlayClick", &HomeScene::btnPlayClick);
    Answer("btnContinueClick", &HomeScene::btnContinueClick);
    Answer("btnSoundClicked", &HomeScene::btnSoundClicked);
    Answer("btnRateClick", &HomeScene::btnRateClick);
    Answer("ButtonMoreGamesClicked", &HomeScene::ButtonMoreGamesClicked);
    Answer("ExitGame", &HomeScene::ExitGame);
}

void HomeScene::Awake() { Input::multiTouchEnabled = false; }

void HomeScene::Start() {
    if (Settings::GetInt("alreadyRated", 0) == 1 && ButtonRate) ButtonRate->SetActive(false);
    Input::multiTouchEnabled = false;
    LevelTransition::Reveal();
    BlockClicks::BlockFor(1);
    SoundToggle::ShowState(SoundOff);
    ShowContinue();
}

void HomeScene::ShowContinue() {
    const int customer = SavedProgress::SavedCustomer();
    if (ButtonContinue) ButtonContinue->SetActive(customer >= 0);
    if (customer >= 0 && ContinueLabel) ContinueLabel->text = std::string("Continue with ") + kCustomerNames[customer];
}

void HomeScene::btnContinueClick() {
    SoundManager::Click();
    if (!SavedProgress::Restore()) {
        ShowContinue();
        return;
    }
    StopAllRoutines();
    if (LevelTransition::Instance) LevelTransition::Instance->HideSceneAndLoadNext("Select Place");
    if (BlockClicks::Instance) BlockClicks::Instance->SetBlockAll(true);
}

void HomeScene::btnPlayClick() {
    SoundManager::Click();
    StopAllRoutines();
    LevelTransition::LoadNext("SelectModel");
    BlockClicks::BlockFor(1);
}

void HomeScene::btnSoundClicked() { SoundToggle::Toggle(SoundOff); }

void HomeScene::btnRateClick() {
    if (Rate::alreadyRated != 0) return;
    if (menuManager) menuManager->ShowPopUpMenu(PupUpRate.Get());
    SoundManager::Click();
}

void HomeScene::ButtonMoreGamesClicked() {
    BlockClicks::Block(true);
    if (menuManager) menuManager->ShowPopUpMenu(PupUpMoreGames.Get());
    SoundManager::Click();
}

void HomeScene::ExitGame() { Application::Quit(); }
