/*
 * Builds clips from WAV files: a sound already held by AssetDatabase is taken from there,
 * otherwise the file is read and parsed here.
 */
#include "engine/audio/AudioClip.h"

#include <filesystem>

#include "engine/assets/AssetDatabase.h"
#include "engine/assets/AssetFile.h"
#include "engine/assets/WavReader.h"

namespace engine {

AudioClip::AudioClip(std::string name, std::vector<int16_t> samples, int channels, int frequency)
    : name_(std::move(name)), samples_(std::move(samples)), channels_(channels), frequency_(frequency) {}

std::shared_ptr<AudioClip> AudioClip::LoadWav(const std::string& path) {
    auto make = [&](WavReader::Sound& sound) {
        return std::make_shared<AudioClip>(std::filesystem::path(path).stem().string(), std::move(sound.samples),
                                           sound.channels, sound.frequency);
    };
    // A taken sound skips both the read and the parse.
    if (auto checked = AssetDatabase::TakeCheckedSound(path)) return make(*checked);
    const auto bytes = AssetFile::Read(path);
    if (!bytes) return nullptr;
    WavReader::Sound sound;
    std::string reason;
    if (!WavReader::Read(*bytes, sound, reason)) {
        // Only a file that was read but not accepted is reported here; a failed read returns null
        // above.
        AssetFile::ReportDamaged(path, reason);
        return nullptr;
    }
    return make(sound);
}

}  // namespace engine
