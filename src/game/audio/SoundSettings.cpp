/*
 * Keeps each audio switch in step in three places: the static flag in SoundManager, the stored
 * setting and the overlay image. InitialiseSoundSettings loads the stored values into the flags;
 * after that each toggle changes its flag and overlay and writes the store.
 */
#include "game/audio/SoundSettings.h"

#include "engine/app/Settings.h"
#include "engine/core/World.h"
#include "engine/ui/Image.h"
#include "game/audio/SoundManager.h"

using namespace engine;

SoundSettings::SoundSettings() {
    Answer("SoundOnOff", &SoundSettings::SoundOnOff);
    Answer("MusicOnOff", &SoundSettings::MusicOnOff);
}

void SoundSettings::SoundOnOff() {
    SoundManager* sm = SoundManager::Instance();
    if (SoundManager::soundOn == 1) {
        SoundManager::soundOn = 0;
        if (sm) sm->MuteAllSounds();
        ShowOverlay("SoundOnOff", true);
    } else {
        SoundManager::soundOn = 1;
        if (sm) {
            sm->UnmuteAllSounds();
            // The click is requested after the unmute; the branch that turns sound off plays none.
            sm->Play_ButtonClick();
        }
        ShowOverlay("SoundOnOff", false);
    }
    StoreSwitches();
}

void SoundSettings::MusicOnOff() {
    SoundManager* sm = SoundManager::Instance();
    if (sm) sm->Play_ButtonClick();
    // Read before the flag changes, because the overlay marks music that has just gone off: 1
    // becomes 0 and the overlay appears.
    const bool wasOn = SoundManager::musicOn == 1;
    if (wasOn) {
        if (sm) sm->Stop_Music();
        SoundManager::musicOn = 0;
    } else {
        SoundManager::musicOn = 1;
        if (sm) sm->Play_Music();
    }
    ShowOverlay("MusicOnOff", wasOn);
    StoreSwitches();
}

void SoundSettings::InitialiseSoundSettings() {
    // With nothing stored, both switches default to 1, so a first run hides both overlays.
    SoundManager::musicOn = Settings::GetInt("MusicOn", 1);
    SoundManager::soundOn = Settings::GetInt("SoundOn", 1);
    ShowOverlay("SoundOnOff", SoundManager::soundOn == 0);
    ShowOverlay("MusicOnOff", SoundManager::musicOn == 0);
}

void SoundSettings::ShowOverlay(const char* name, bool shown) {
    if (SceneObject* o = World::Find(name))
        if (auto* image = o->GetComponent<Image>()) image->SetEnabled(shown);
}

void SoundSettings::StoreSwitches() {
    Settings::SetInt("SoundOn", SoundManager::soundOn);
    Settings::SetInt("MusicOn", SoundManager::musicOn);
    Settings::Save();
}
