#pragma once
#include "engine/core/Behaviour.h"
#include "engine/core/Ref.h"
#include "engine/core/RunState.h"

namespace engine {
class AudioSource;
}

// Every sound of the game: the music and the named effects, each an audio source on its
// own child object, played through the two stored switches (effects on, music on).
// Lives in a scene loaded once per run and survives every later scene.
class SoundManager : public engine::Behaviour {
public:
    using Source = engine::Ref<engine::AudioSource>;

    static inline int musicOn = 1;
    static inline int soundOn = 1;
    // The manager, found on first use; nullptr when the run has none (every caller
    // then skips its sound).
    static SoundManager* Instance();
    // The entries every caller uses: each plays or stops one named effect of the manager
    // (`&SoundManager::Cotton`), and does nothing in a run without one.
    using Effect = Source SoundManager::*;
    static void Play(Effect effect);
    static void Restart(Effect effect);  // from the start, even while it plays
    static void Stop(Effect effect);
    static void Click();
    static void PopUpHidden(float delay);

    Source gameplayMusic;
    float OriginalMusicVolume = 1;

    Source ButtonClick, ButtonClick2, PopUpShow, PopUpHide, SelectDecoration, CottonDone, Coins,
        UnlockedDecoration, ShowDecorationMenu, HideDecorationMenu, CheckButton, ParticlesSound, Temperature,
        BloodPressure, Cotton, Needle, RemoveStencil, TattooMachine, Laser;

    void Start() override;

    void Play_Sound(const Source& source);
    void StopAndPlay_Sound(const Source& source);
    void Stop_Sound(const Source& source);
    void Play_ButtonClick();
    void Play_Music();
    void Stop_Music();
    void MuteAllSounds();
    void UnmuteAllSounds();
    void SetSound(bool on);
    void Play_PopUpShow(float delay);
    void Play_PopUpHide(float delay);

    // Fades `source` out by `step` a frame, then stops it and restores its volume.
    void FadeOut(const Source& source, float step);

private:
    static inline engine::Ref<SoundManager> instance;
    static void ResetRunState();
    static inline const engine::RunState runState{&ResetRunState};

    void SetMuteAll(bool mute);
    engine::Routine WFadeOut(Source source, float step);
    engine::Routine WPlayClip(float delay, Source source);
};
