/*
 * Handles the home screen's buttons, which reach it by method name: each either starts a scene
 * change, opens a popup or passes the work on to another class. Start reveals the screen and sets
 * the rate, sound and continue buttons from saved state. ShowContinue runs there and again when a
 * restore fails, so the button follows what is really kept.
 */
#include "game/home/HomeScene.h"

#include <cstdio>

#include "engine/app/Application.h"
#include "engine/app/Settings.h"
#include "engine/core/SceneObject.h"
#include "engine/input/Input.h"
#include "game/audio/SoundManager.h"
#include "engine/ui/Text.h"
#include "game/gallery/Gallery.h"
#include "game/home/CustomerNames.h"
#include "game/kit/PlayerText.h"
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
    Answer("btnGalleryClick", &HomeScene::btnGalleryClick);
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
    // A negative number means no customer is kept. Any other is used as an index into
    // kCustomerNames unchecked, so it must be 0 to 3; 2 puts "Zara" in the label.
    const int customer = SavedProgress::SavedCustomer();
    if (ButtonContinue) ButtonContinue->SetActive(customer >= 0);
    if (customer < 0 || !ContinueLabel) return;
    char label[64];
    std::snprintf(label, sizeof label, text::Say(text::Line::ContinueWith), kCustomerNames[customer]);
    ContinueLabel->text = label;
}

void HomeScene::btnContinueClick() {
    SoundManager::Click();
    // Restoring comes before the scene change, so on failure the player stays here and the button
    // is brought up to date.
    if (!SavedProgress::Restore()) {
        ShowContinue();
        return;
    }
    StopAllRoutines();
    LevelTransition::LoadNext("Select Place");
    BlockClicks::Block(true);
}

// Leaves a kept customer alone: that one is forgotten only when a card is chosen in the carousel,
// so coming back from there can still offer Continue.
void HomeScene::btnPlayClick() {
    SoundManager::Click();
    StopAllRoutines();
    LevelTransition::LoadNext("SelectModel");
    BlockClicks::BlockFor(1);
}

void HomeScene::btnSoundClicked() { SoundToggle::Toggle(SoundOff); }

void HomeScene::btnRateClick() {
    // Once rated is set the tap does nothing, not even the click sound.
    if (Rate::alreadyRated != 0) return;
    if (menuManager) menuManager->ShowPopUpMenu(PupUpRate.Get());
    SoundManager::Click();
}

void HomeScene::btnGalleryClick() {
    if (gallery) gallery->OpenGallery();
    SoundManager::Click();
}

void HomeScene::ButtonMoreGamesClicked() {
    BlockClicks::Block(true);
    if (menuManager) menuManager->ShowPopUpMenu(PupUpMoreGames.Get());
    SoundManager::Click();
}

void HomeScene::ExitGame() { Application::Quit(); }
