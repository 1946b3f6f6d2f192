/*
 * Turns a privacy-options press into a click sound, a block on clicks and a request for the ad
 * controller's consent scene.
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
    // Leaving here, before the block goes on, keeps clicks from being blocked with no scene to
    // follow.
    if (!ads) return;  // no ads before the privacy notice is accepted
    if (SoundManager* sm = SoundManager::Instance()) sm->Play_ButtonClick();
    if (BlockClicks::Instance) BlockClicks::Instance->SetBlockAll(true);
    ads->LoadUmpScene();
}
