/*
 * Plays the game's sounds through one manager. The static entries look the manager up, turn a
 * member pointer into one of its sources and pass that to the instance methods, which check the
 * soundOn or musicOn switch before starting anything. Start fills both switches from the settings.
 * Fades and delayed pop-up sounds run as routines over later frames.
 */
#include "game/audio/SoundManager.h"

#include "engine/app/Settings.h"
#include "engine/audio/AudioSource.h"
#include "engine/core/World.h"
#include "engine/input/Screen.h"

using namespace engine;

SoundManager* SoundManager::Instance() {
    // A failed search is not remembered, so the next call searches again.
    if (!instance) instance = World::FindObjectOfType<SoundManager>();
    return instance.Get();
}

void SoundManager::Play(Effect effect) {
    if (SoundManager* sm = Instance()) sm->Play_Sound(sm->*effect);
}

void SoundManager::Restart(Effect effect) {
    if (SoundManager* sm = Instance()) sm->StopAndPlay_Sound(sm->*effect);
}

void SoundManager::Stop(Effect effect) {
    if (SoundManager* sm = Instance()) sm->Stop_Sound(sm->*effect);
}

void SoundManager::Click() {
    if (SoundManager* sm = Instance()) sm->Play_ButtonClick();
}

void SoundManager::PopUpHidden(float delay) {
    if (SoundManager* sm = Instance()) sm->Play_PopUpHide(delay);
}

void SoundManager::ResetRunState() {
    musicOn = 1;
    soundOn = 1;
    instance.Reset();
}

void SoundManager::Start() {
    // Read before any fade can lower it; Play_Music and WFadeOut set the music back to this value.
    if (gameplayMusic) OriginalMusicVolume = gameplayMusic->volume;
    World::DontDestroyOnLoad(gameObject());

    if (Settings::HasKey("SoundOn")) {
        soundOn = Settings::GetInt("SoundOn", 1);
        SetMuteAll(soundOn == 0);
    } else {
        // With nothing stored yet, this writes the switch as on, so later starts find the key.
        SetSound(true);
    }

    musicOn = Settings::GetInt("MusicOn", 1);
    if (musicOn == 1)
        Play_Music();
    else
        Stop_Music();

    Screen::neverSleep = true;
}

void SoundManager::Play_Sound(const Source& source) {
    if (source && !source->isPlaying() && soundOn == 1) source->Play();
}

void SoundManager::StopAndPlay_Sound(const Source& source) {
    if (!source) return;
    // A running sound is cut even with effects off; only the new start depends on soundOn.
    if (source->isPlaying()) source->Stop();
    if (soundOn == 1) source->Play();
}

void SoundManager::Stop_Sound(const Source& source) {
    if (source && source->isPlaying()) source->Stop();
}

void SoundManager::Play_ButtonClick() {
    if (ButtonClick && ButtonClick->clip && soundOn == 1) ButtonClick->Play();
}

void SoundManager::Play_Music() {
    if (!gameplayMusic || !gameplayMusic->clip || musicOn != 1 || gameplayMusic->isPlaying()) return;
    gameplayMusic->volume = OriginalMusicVolume;
    gameplayMusic->Play();
}

void SoundManager::Stop_Music() {
    // Fades only while musicOn is still 1, so call this before clearing the switch.
    if (gameplayMusic && gameplayMusic->clip && musicOn == 1) FadeOut(gameplayMusic, 0.1f);
}

void SoundManager::MuteAllSounds() { SetMuteAll(true); }
void SoundManager::UnmuteAllSounds() { SetMuteAll(false); }

void SoundManager::SetMuteAll(bool mute) {
    Transform& t = transform();
    // Reaches direct children only, and the music's source too when it is one of them.
    for (int i = 0; i < t.childCount(); ++i)
        if (auto* source = t.GetChild(i)->gameObject().GetComponent<AudioSource>()) source->mute = mute;
}

void SoundManager::SetSound(bool on) {
    Settings::SetInt("SoundOn", on ? 1 : 0);
    SetMuteAll(!on);
    soundOn = Settings::GetInt("SoundOn", 1);
}

void SoundManager::Play_PopUpShow(float delay) {
    if (PopUpShow && PopUpShow->clip && soundOn == 1) StartRoutine("PlayClip", WPlayClip(delay, PopUpShow));
}

void SoundManager::Play_PopUpHide(float delay) {
    if (PopUpHide && PopUpHide->clip && soundOn == 1) StartRoutine("PlayClip", WPlayClip(delay, PopUpHide));
}

void SoundManager::FadeOut(const Source& source, float step) { StartRoutine("FadeOut", WFadeOut(source, step)); }

// Takes the source by value: the routine outlives the call, and a reference could dangle after the
// first wait.
Routine SoundManager::WFadeOut(Source source, float step) {
    if (!source) co_return;
    const bool isMusic = gameplayMusic && source->gameObject().name == gameplayMusic->gameObject().name;
    // Music uses the volume saved at start, so a fade begun during another fade does not restore a
    // half-lowered level.
    const float remembered = isMusic ? OriginalMusicVolume : source->volume;
    // From volume 1 with step 0.1 this takes about ten frames. The source is tested again after
    // each wait because it may have gone meanwhile.
    while (source && source->volume > 0.05f) {
        source->volume = Mathf::MoveTowards(source->volume, 0, step);
        co_await NextFrame{};
    }
    if (!source) co_return;
    source->Stop();
    source->volume = remembered;
}

Routine SoundManager::WPlayClip(float delay, Source source) {
    co_await WaitSeconds{delay};
    if (source) source->Play();
}
