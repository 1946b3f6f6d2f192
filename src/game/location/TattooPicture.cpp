/*
 * Shows the finished tattoo on its body place and then leads back to the choice of places. Start
 * hands over to the routine WShowPicture, which fills the panel of GameData::selectedLocation and
 * hides the others, opens the cover, and then plays the check and the sound. The button handlers
 * block further clicks before they leave through LevelTransition or ask the menu manager for the
 * more-games popup.
 */
#include "game/location/TattooPicture.h"

#include "engine/anim/Animator.h"
#include "engine/core/SceneObject.h"
#include "engine/input/Input.h"
#include "engine/ui/Image.h"
#include "engine/ui/RawImage.h"
#include "game/audio/SoundManager.h"
#include "game/state/BlockClicks.h"
#include "game/state/GameData.h"
#include "game/state/LevelTransition.h"

using namespace engine;

namespace {

}  // namespace

TattooPicture::TattooPicture() {
    Answer("ButtonNextClicked", &TattooPicture::ButtonNextClicked);
    Answer("ButtonHomeClicked", &TattooPicture::ButtonHomeClicked);
    Answer("ButtonMoreGamesClicked", &TattooPicture::ButtonMoreGamesClicked);
}

void TattooPicture::Start() { StartRoutine("WShowPicture", WShowPicture()); }

Routine TattooPicture::WShowPicture() {
    if (GameData::selectedModel < 0) GameData::selectedModel = 0;
    bMan = GameData::IsMan(GameData::selectedModel);
    for (int i = 0; i < 4; ++i) Tattoos[i]->sprite = locationModels[GameData::selectedModel * 4 + i];
    Input::multiTouchEnabled = false;

    for (int i = 0; i < 4; ++i) {
        // Place 3 matches panel 2. A selectedLocation outside 1 to 4 matches none, so every panel
        // is hidden and animChecked is not set here.
        if (i != GameData::selectedLocation - 1) {
            Panels[i]->SetActive(false);
            continue;
        }
        Panels[i]->SetActive(true);
        TattoosMan[i]->gameObject().SetActive(bMan);
        TattoosWoman[i]->gameObject().SetActive(!bMan);
        RawImage& shown = bMan ? *TattoosMan[i] : *TattoosWoman[i];
        shown.texture = GameData::UradjeneTetovaze[i];
        // An image without a texture draws a plain square; an empty slot shows nothing.
        shown.color = shown.texture ? Color::white() : Color::clear();
        // Rotation and scale come from the current location values, not from the per-slot arrays
        // that SelectLocation reads. A scale of 1.5 becomes 1.2 here.
        shown.transform().SetLocalEulerAngles({0, 0, GameData::locationRotZ});
        shown.transform().localScale = GameData::locationScale * kPictureScale;
        Transform* check = Panels[i]->transform().GetChild(0)->GetChild(6);
        animChecked = check->gameObject().GetComponent<Animator>();
    }

    // The panels are filled before this wait and the reveal, so the picture is complete when the
    // cover opens.
    co_await WaitSeconds{0.3f};
    LevelTransition::Reveal();
    co_await WaitSeconds{1};

    // Without a chosen place there may be no animator to play; the sound follows either way.
    if (animChecked) animChecked->Play("Checked");
    BlockClicks::BlockFor(1);
    SoundManager::Play(&SoundManager::ParticlesSound);
}

void TattooPicture::ButtonNextClicked() {
    // Opened on its own (no place chosen) the screen has no panel to animate.
    const int slot = GameData::selectedLocation - 1;
    if (slot >= 0 && slot < 4) {
        Transform* panel = Tattoos[slot]->transform().parent()->parent();
        if (Animator* animator = panel->gameObject().GetComponent<Animator>()) animator->Play("selected");
    }
    BlockClicks::Block(true);
    if (interstitialAfterPicture) interstitialAfterPicture->SetActive(true);
    StartRoutine("LoadNext", LoadNext());
    GameData::IncrementButtonNextClickedCount();
    SoundManager::Click();
}

// The wait gives the panel's animation a second to run before the scene changes.
Routine TattooPicture::LoadNext() {
    co_await WaitSeconds{1};
    LevelTransition::LoadNext("Select Place");
}

void TattooPicture::ButtonHomeClicked() {
    BlockClicks::Block(true);
    LevelTransition::LoadNext("HomeScene");
    SoundManager::Click();
    GameData::IncrementButtonHomeClickedCount();
}

void TattooPicture::ButtonMoreGamesClicked() {
    BlockClicks::Block(true);
    // The string must match the name MenuManager answers to. Its ShowPopUpMenu opens the popup and
    // adds the back-button entry; if either reference is unset, nothing is sent.
    if (menuManager && PupUpMoreGames) SendMessage(*menuManager, "ShowPopUpMenu", PupUpMoreGames);
    SoundManager::Click();
}
