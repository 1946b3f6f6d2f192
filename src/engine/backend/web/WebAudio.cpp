/*
 * Plays clips by copying their samples to the page's script and then working with voice ids.
 * StartVoice finds or makes the script's copy through ClipId; the other voice calls go straight to
 * the script. The clips_ map remembers which copies exist, while lent_ holds clips whose samples
 * are still to be read. After Close, starting a voice gives 0 and the other voice calls do
 * nothing.
 */
#include "engine/backend/web/WebAudio.h"

#include <algorithm>

#include "engine/audio/AudioClip.h"
#include "engine/backend/web/WebImports.h"

namespace engine {

WebAudio::~WebAudio() { Close(); }

void WebAudio::Close() {
    if (!bOpen_) return;
    for (auto& [address, uploaded] : clips_) ink_audio_clip_free(uploaded.id);
    clips_.clear();
    lent_.clear();
    bOpen_ = false;
}

void WebAudio::ForgetDeadClips() {
    std::erase_if(clips_, [](const auto& entry) {
        if (!entry.second.clip.expired()) return false;
        ink_audio_clip_free(entry.second.id);
        return true;
    });
}

void WebAudio::TakeBackRead() {
    std::erase_if(lent_, [](const Lent& lent) { return ink_audio_clip_read(lent.id) != 0; });
}

uint32_t WebAudio::ClipId(const std::shared_ptr<const AudioClip>& clip) {
    auto found = clips_.find(clip.get());
    if (found != clips_.end() && found->second.clip.lock() == clip) return found->second.id;
    // This must come before the entry is written below: a dead clip at the same address is freed
    // here, where overwriting its entry would lose the id and leak the script's copy.
    ForgetDeadClips();
    const uint32_t id = ink_audio_clip(clip->samples().data(), clip->frames(), clip->channels(), clip->frequency());
    if (id == 0) return 0;
    clips_[clip.get()] = Uploaded{clip, id};
    if (ink_audio_clip_read(id) == 0) lent_.push_back(Lent{clip, id});
    return id;
}

AudioVoice WebAudio::StartVoice(const std::shared_ptr<const AudioClip>& clip, float volume, bool loop) {
    if (!bOpen_ || !clip || clip->frames() == 0) return 0;
    // Lent clips are looked through only here and in StopVoice, so one may stay alive for a while
    // after its samples were read.
    TakeBackRead();
    const uint32_t id = ClipId(clip);
    return id == 0 ? 0 : ink_audio_start(id, std::clamp(volume, 0.f, 1.f), loop ? 1 : 0);
}

void WebAudio::StopVoice(AudioVoice voice) {
    if (!bOpen_ || !voice) return;
    ink_audio_stop(voice);
    TakeBackRead();
}

void WebAudio::SetVoiceVolume(AudioVoice voice, float volume) {
    if (bOpen_ && voice) ink_audio_volume(voice, std::clamp(volume, 0.f, 1.f));
}

void WebAudio::PauseVoice(AudioVoice voice) {
    if (bOpen_ && voice) ink_audio_pause(voice);
}

void WebAudio::ResumeVoice(AudioVoice voice) {
    if (bOpen_ && voice) ink_audio_resume(voice);
}

bool WebAudio::IsVoiceSounding(AudioVoice voice) const { return bOpen_ && voice && ink_audio_sounding(voice) != 0; }

}  // namespace engine
