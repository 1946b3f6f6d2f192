/*
 * Passes a press on to the surviving ad controller; without a controller the press does nothing,
 * not even the click sound, because that check comes first.
 */
#include "game/ads/PrivacyOptionsButton.h"

#include "game/ads/GoogleAdMobController.h"
#include "game/audio/SoundManager.h"
#include "game/state/BlockClicks.h"

PrivacyOptionsButton::PrivacyOptionsButton() {
    Answer("btnPrivacyOptionsClick", &PrivacyOptionsButton::btnPrivacyOptionsClick);
}

void PrivacyOptionsButton::btnPrivacyOptionsClick() {
    GoogleAdMobController* ads = GoogleAdMobController::instance.Get();
    if (!ads) return;  // no ads before the privacy notice is accepted
    SoundManager::Click();
    BlockClicks::Block(true);
    ads->LoadUmpScene();
}
