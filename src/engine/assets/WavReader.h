#pragma once
#include <cstdint>
#include <span>
#include <string>
#include <vector>

namespace engine {

// Reads the bytes of a RIFF/WAVE file holding 16-bit PCM, mono or stereo. Every header
// field is checked against what the game can play before anything is sized from it.
class WavReader {
public:
    static constexpr int kMinFrequency = 8000;
    static constexpr int kMaxFrequency = 192000;

    struct Sound {
        std::vector<int16_t> samples;  // interleaved when stereo
        int channels = 0;
        int frequency = 0;
    };

    // The sound; on failure false, with `reason` saying what is wrong with the file.
    static bool Read(std::span<const uint8_t> bytes, Sound& sound, std::string& reason);
};

}  // namespace engine
