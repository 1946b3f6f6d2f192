/*
 * Shows which ad choice is stored, saves a new one and leaves for the home scene. Both choice
 * buttons go through Choose, which writes the setting and then takes the same exit as the back
 * button.
 */
#include "game/ads/ConsentForm.h"

#include "engine/app/Settings.h"
#include "engine/core/SceneManager.h"
#include "engine/core/SceneObject.h"
#include "game/audio/SoundManager.h"
#include "game/popup/EscapeButtonManager.h"
#include "game/state/BlockClicks.h"
#include "game/state/LevelTransition.h"

using namespace engine;

namespace {
constexpr const char* kHomeScene = "HomeScene";
}

ConsentForm::ConsentForm() {
    Answer("btnPersonalisedClick", &ConsentForm::btnPersonalisedClick);
    Answer("btnNonPersonalisedClick", &ConsentForm::btnNonPersonalisedClick);
    Answer("CloseConsentForm", &ConsentForm::CloseConsentForm);
}

void ConsentForm::Start() {
    LevelTransition::Reveal();
    EscapeButtonManager::AddEscapeButonFunction("CloseConsentForm");
    ShowChoice();
}

void ConsentForm::ShowChoice() {
    // The default 0 matches neither constant, so both ticks stay off until a first answer is
    // stored.
    const int choice = Settings::GetInt(kConsentKey, 0);
    if (PersonalisedTick) PersonalisedTick->SetActive(choice == kPersonalised);
    if (NonPersonalisedTick) NonPersonalisedTick->SetActive(choice == kNonPersonalised);
}

void ConsentForm::btnPersonalisedClick() { Choose(kPersonalised); }

void ConsentForm::btnNonPersonalisedClick() { Choose(kNonPersonalised); }

void ConsentForm::Choose(int choice) {
    SoundManager::Click();
    Settings::SetInt(kConsentKey, choice);
    Settings::Save();
    ShowChoice();
    CloseConsentForm();
}

void ConsentForm::CloseConsentForm() {
    if (LevelTransition::Instance) {
        LevelTransition::LoadNext(kHomeScene);
        return;
    }
    // Without a transition to run the change, clicks are blocked here before the scene is loaded
    // directly.
    BlockClicks::Block(true);
    SceneManager::LoadScene(kHomeScene);
}
