#pragma once
#include <memory>
#include <vector>

#include "engine/core/EngineSystem.h"
#include "engine/core/Ref.h"
#include "engine/platform/AudioDevice.h"

namespace engine {

class AudioSource;

// Owns the sound device (none when headless or when it could not be opened: the game is
// then silent, but sources keep time just the same) and, at the end of every frame,
// moves the playing sources on by the unscaled frame time.
class AudioSystem : public EngineSystem {
public:
    explicit AudioSystem(std::unique_ptr<AudioDevice> device = nullptr);
    ~AudioSystem() override;

    // Null when silent.
    AudioDevice* device() const { return device_.get(); }

    void OnRender() override;

private:
    friend class AudioSource;
    void Track(AudioSource& source);

    std::unique_ptr<AudioDevice> device_;
    std::vector<Ref<AudioSource>> playing_;
};

}  // namespace engine
