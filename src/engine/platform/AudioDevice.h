#pragma once
#include <cstdint>
#include <memory>

namespace engine {

class AudioClip;

// A voice is one clip sounding on the device; 0 is never a voice.
using AudioVoice = uint32_t;

// What the engine needs from a sound device: clips started as voices, stopped, paused and
// turned up or down. backend/sdl implements it with the mixer; headless play has none.
// Called from the main thread only.
class AudioDevice {
public:
    virtual ~AudioDevice() = default;

    virtual bool isOpen() const = 0;
    virtual void Close() = 0;

    // Starts `clip` from its beginning at `volume` (0..1); 0 when no voice is free.
    virtual AudioVoice StartVoice(const std::shared_ptr<const AudioClip>& clip, float volume, bool loop) = 0;
    // A voice that has ended or been reused is ignored by all of these.
    virtual void StopVoice(AudioVoice voice) = 0;
    virtual void SetVoiceVolume(AudioVoice voice, float volume) = 0;
    virtual void PauseVoice(AudioVoice voice) = 0;
    virtual void ResumeVoice(AudioVoice voice) = 0;
    // Still playing (or paused) on the device.
    virtual bool IsVoiceSounding(AudioVoice voice) const = 0;
};

}  // namespace engine
