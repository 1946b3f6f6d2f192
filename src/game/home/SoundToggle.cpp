/*
 * Flips effects and music with one press, brings the sound manager and the overlay into line, then
 * stores both flags. The flags change and are saved even when there is no sound manager.
 */
#include "game/home/SoundToggle.h"

#include "engine/app/Settings.h"
#include "engine/core/SceneObject.h"
#include "game/audio/SoundManager.h"
#include "game/state/BlockClicks.h"

using namespace engine;

void SoundToggle::ShowState(const Ref<SceneObject>& soundOffOverlay) {
    if (soundOffOverlay) soundOffOverlay->SetActive(SoundManager::soundOn != 1);
}

void SoundToggle::Toggle(const Ref<SceneObject>& soundOffOverlay) {
    SoundManager* sm = SoundManager::Instance();
    if (SoundManager::soundOn == 1) {
        if (soundOffOverlay) soundOffOverlay->SetActive(true);
        SoundManager::soundOn = 0;
        if (sm) sm->MuteAllSounds();
    } else {
        if (soundOffOverlay) soundOffOverlay->SetActive(false);
        SoundManager::soundOn = 1;
        if (sm) {
            // Unmuting comes first so that the click confirming the press can be heard.
            sm->UnmuteAllSounds();
            sm->Play_ButtonClick();
        }
    }
    // Music turns on its own flag: effects 1 with music 0 become 0 and 1.
    if (SoundManager::musicOn == 1) {
        if (sm) sm->Stop_Music();
        SoundManager::musicOn = 0;
    } else {
        SoundManager::musicOn = 1;
        if (sm) sm->Play_Music();
    }
    Settings::SetInt("SoundOn", SoundManager::soundOn);
    Settings::SetInt("MusicOn", SoundManager::musicOn);
    Settings::Save();
    BlockClicks::BlockFor(kReleaseSeconds);
}
