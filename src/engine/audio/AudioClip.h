#pragma once
#include <cstdint>
#include <memory>
#include <string>
#include <vector>

namespace engine {

// A sound as 16-bit PCM samples in memory, interleaved when stereo. A shared asset.
class AudioClip {
public:
    AudioClip(std::string name, std::vector<int16_t> samples, int channels, int frequency);

    // Reads a 16-bit PCM WAV file (mono or stereo, 8 to 192 kHz); null, and "Asset missing"
    // or "Asset damaged" logged, when the file is not there or can't be played: the sound
    // is then silent. The clip is named after the file's stem.
    static std::shared_ptr<AudioClip> LoadWav(const std::string& path);

    const std::string& name() const { return name_; }
    const std::vector<int16_t>& samples() const { return samples_; }
    int channels() const { return channels_; }
    int frequency() const { return frequency_; }  // frames per second
    int frames() const { return channels_ > 0 ? static_cast<int>(samples_.size()) / channels_ : 0; }
    float length() const { return frequency_ > 0 ? static_cast<float>(frames()) / static_cast<float>(frequency_) : 0.f; }

private:
    std::string name_;
    std::vector<int16_t> samples_;
    int channels_;
    int frequency_;
};

}  // namespace engine
