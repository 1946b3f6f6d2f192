/*
 * Plays a clip by keeping time itself, with a device voice running alongside when there is one.
 * Play starts the voice and hands the source to AudioSystem, which calls Advance each frame.
 * Advance passes volume changes on, moves time_ and calls Stop at the clip's end.
 */
#include "engine/audio/AudioSource.h"

#include <cmath>

#include "engine/audio/AudioSystem.h"
#include "engine/core/Engine.h"
#include "engine/core/Log.h"
#include "engine/core/SceneObject.h"

namespace engine {

AudioSystem* AudioSource::System() {
    return Engine::HasCurrent() ? Engine::Current().GetSystem<AudioSystem>() : nullptr;
}

void AudioSource::Play() {
    if (!clip) return;
    // Awake of another behaviour may play a source whose own OnEnable is still to come.
    if (!enabled() || !gameObject().activeInHierarchy()) {
        Log::Warning("AudioSource on '" + gameObject().name + "' can not play while it is disabled");
        return;
    }
    AudioSystem* system = System();
    AudioDevice* device = system ? system->device() : nullptr;
    // The old voice must go first: voice_ holds only one, and a restart would lose hold of it.
    StopVoice(device);
    playingClip_ = clip;
    time_ = 0;
    bPlaying_ = true;
    bPaused_ = false;
    if (device) {
        deviceVolume_ = EffectiveVolume();
        voice_ = device->StartVoice(playingClip_, deviceVolume_, loop);
    }
    if (system) system->Track(*this);
}

void AudioSource::Stop() {
    AudioSystem* system = System();
    StopVoice(system ? system->device() : nullptr);
    playingClip_.reset();
    time_ = 0;
    // The source stays in the system's list until the next Advance returns false; a Play before
    // then simply keeps its place.
    bPlaying_ = false;
    bPaused_ = false;
}

void AudioSource::Pause() {
    if (!bPlaying_ || bPaused_) return;
    bPaused_ = true;
    AudioSystem* system = System();
    if (AudioDevice* device = system ? system->device() : nullptr; device && voice_) device->PauseVoice(voice_);
}

void AudioSource::UnPause() {
    if (!bPaused_) return;
    bPaused_ = false;
    AudioSystem* system = System();
    if (AudioDevice* device = system ? system->device() : nullptr; device && voice_) device->ResumeVoice(voice_);
}

void AudioSource::OnEnable() {
    if (playOnAwake) Play();
}

void AudioSource::OnDisable() {
    if (bPlaying_) Stop();
}

bool AudioSource::Advance(float unscaledDeltaTime, AudioDevice* device) {
    if (!bPlaying_) return false;
    // Comes before the pause test, so a paused voice gets volume changes too.
    if (device && voice_ && EffectiveVolume() != deviceVolume_) {
        deviceVolume_ = EffectiveVolume();
        device->SetVoiceVolume(voice_, deviceVolume_);
    }
    if (bPaused_) return true;
    time_ += unscaledDeltaTime;
    const double length = playingClip_ ? playingClip_->length() : 0;
    if (loop && length > 0) {
        // Keeps the overshoot: 2.2 seconds into a 2-second loop becomes 0.2.
        time_ = std::fmod(time_, length);
        return true;
    }
    // An empty clip has length 0, so it stops on its first unpaused frame, even when set to loop.
    if (time_ < length) return true;
    Stop();
    return false;
}

void AudioSource::StopVoice(AudioDevice* device) {
    if (device && voice_) device->StopVoice(voice_);
    voice_ = 0;
}

}  // namespace engine
