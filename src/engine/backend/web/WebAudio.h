#pragma once
#include <memory>
#include <unordered_map>
#include <vector>

#include "engine/platform/AudioDevice.h"

namespace engine {

// Sound through the page's WebAudio context. Browsers start it only at the player's first
// touch; voices started before that sound from then on. A clip is copied to the script
// once, when it first plays, and freed there once the clip is gone. The script reads the
// samples after that frame (a long clip's sound is then made away from the page's thread),
// so a clip's first voice sounds a little late: a long clip's a few frames.
class WebAudio : public AudioDevice {
public:
    WebAudio() = default;
    ~WebAudio() override;

    bool isOpen() const override { return bOpen_; }
    void Close() override;

    AudioVoice StartVoice(const std::shared_ptr<const AudioClip>& clip, float volume, bool loop) override;
    void StopVoice(AudioVoice voice) override;
    void SetVoiceVolume(AudioVoice voice, float volume) override;
    void PauseVoice(AudioVoice voice) override;
    void ResumeVoice(AudioVoice voice) override;
    bool IsVoiceSounding(AudioVoice voice) const override;

private:
    struct Uploaded {
        std::weak_ptr<const AudioClip> clip;  // a clip at a reused address is another clip
        uint32_t id = 0;
    };
    struct Lent {
        std::shared_ptr<const AudioClip> clip;
        uint32_t id = 0;
    };
    uint32_t ClipId(const std::shared_ptr<const AudioClip>& clip);
    // Frees the script's copies of clips that are gone.
    void ForgetDeadClips();
    // Lets go of the lent clips whose samples the script has read.
    void TakeBackRead();

    bool bOpen_ = true;
    std::unordered_map<const AudioClip*, Uploaded> clips_;
    std::vector<Lent> lent_;  // kept alive until the script has read their samples
};

}  // namespace engine
