#pragma once
#include <memory>

#include "engine/audio/AudioClip.h"
#include "engine/core/Behaviour.h"
#include "engine/platform/AudioDevice.h"

namespace engine {

class AudioSystem;

// Plays a clip on its object. Playback runs on the unscaled clock, so sounds go on while
// the time scale is 0; a clip that does not loop stops playing once its length has passed,
// with or without a sound device. A source stops when it is disabled or its object
// deactivated. Time is kept by the engine's AudioSystem.
class AudioSource : public Behaviour {
public:
    std::shared_ptr<AudioClip> clip;
    float volume = 1;  // 0..1
    bool mute = false;  // silent, but keeps playing
    bool loop = false;
    bool playOnAwake = false;  // plays whenever the source becomes enabled

    // From the start of the clip, also when it was already playing.
    void Play();
    void Stop();
    void Pause();
    void UnPause();
    // True from Play until Stop, or until the clip's end when it does not loop; false while paused.
    bool isPlaying() const { return bPlaying_ && !bPaused_; }
    // Seconds into the clip.
    float time() const { return static_cast<float>(time_); }

    void OnEnable() override;
    void OnDisable() override;

private:
    friend class AudioSystem;

    // One frame of unscaled time; false once the source is no longer playing.
    bool Advance(float unscaledDeltaTime, AudioDevice* device);
    void StopVoice(AudioDevice* device);
    float EffectiveVolume() const { return mute ? 0.f : volume; }
    static AudioSystem* System();

    std::shared_ptr<AudioClip> playingClip_;  // the clip of the last Play, even if `clip` changed since
    double time_ = 0;
    AudioVoice voice_ = 0;
    float deviceVolume_ = 0;  // what the device was last told
    bool bPlaying_ = false;
    bool bPaused_ = false;
    bool bTracked_ = false;  // in the AudioSystem's list of playing sources
};

}  // namespace engine
