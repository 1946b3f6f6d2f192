/*
 * Advances the playing sources once a frame; they enter through Track and leave when destroyed or
 * no longer playing.
 */
#include "engine/audio/AudioSystem.h"

#include "engine/audio/AudioSource.h"
#include "engine/core/Time.h"

namespace engine {

AudioSystem::AudioSystem(std::unique_ptr<AudioDevice> device) : device_(std::move(device)) {
    // A device that failed to open is dropped, so null is the one sign of silence.
    if (device_ && !device_->isOpen()) device_.reset();
    playing_.reserve(64);
}

AudioSystem::~AudioSystem() = default;

void AudioSystem::Track(AudioSource& source) {
    if (source.bTracked_) return;
    source.bTracked_ = true;
    playing_.emplace_back(source);
}

void AudioSystem::OnRender() {
    const float dt = Time::unscaledDeltaTime;
    for (size_t i = 0; i < playing_.size();) {
        AudioSource* source = playing_[i].Get();
        if (source && source->Advance(dt, device_.get())) {
            ++i;
            continue;
        }
        if (source) source->bTracked_ = false;
        // The last entry fills the gap and i stays put, so that entry still gets its turn this
        // frame.
        playing_[i] = playing_.back();
        playing_.pop_back();
    }
}

}  // namespace engine
