#pragma once
#include <cstdint>
#include <memory>
#include <vector>

#include "engine/platform/AudioDevice.h"

struct Mix_Chunk;

namespace engine {

// The sound device through SDL_mixer: a voice is a mixer channel. Each clip is converted
// to the device's format once, on its first play, and kept until the clip is gone.
class SdlAudio : public AudioDevice {
public:
    static constexpr int kChannels = 32;

    // Opens the default sound device; null, after one warning, when the machine has none
    // (the game then runs silent).
    static std::unique_ptr<SdlAudio> Open();
    ~SdlAudio() override;

    bool isOpen() const override { return bOpen_; }
    void Close() override;

    AudioVoice StartVoice(const std::shared_ptr<const AudioClip>& clip, float volume, bool loop) override;
    void StopVoice(AudioVoice voice) override;
    void SetVoiceVolume(AudioVoice voice, float volume) override;
    void PauseVoice(AudioVoice voice) override;
    void ResumeVoice(AudioVoice voice) override;
    bool IsVoiceSounding(AudioVoice voice) const override;

private:
    struct CachedClip {
        const AudioClip* key = nullptr;
        std::weak_ptr<const AudioClip> clip;  // expired: the clip is gone and so may its address be
        std::vector<uint8_t> pcm;             // in the device's format; the chunk points into it
        Mix_Chunk* chunk = nullptr;
    };

    SdlAudio() = default;
    Mix_Chunk* ChunkFor(const std::shared_ptr<const AudioClip>& clip);
    void Release(CachedClip& cached);
    // The channel of a voice that is still the one started there, or -1.
    int ChannelOf(AudioVoice voice) const;

    std::vector<CachedClip> cache_;
    std::vector<uint32_t> generations_;  // per channel: bumped at every start
    int frequency_ = 0;
    uint16_t format_ = 0;
    int outputChannels_ = 0;
    bool bOpen_ = false;
};

}  // namespace engine
