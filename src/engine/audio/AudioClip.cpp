#include "engine/audio/AudioClip.h"

#include <filesystem>
#include <fstream>
#include <iterator>
#include <string_view>

#include "engine/core/Log.h"

namespace engine {
namespace {

uint16_t U16(const uint8_t* p) { return static_cast<uint16_t>(p[0] | (p[1] << 8)); }
uint32_t U32(const uint8_t* p) { return U16(p) | (static_cast<uint32_t>(U16(p + 2)) << 16); }
bool Tag(const uint8_t* p, std::string_view tag) { return std::string_view(reinterpret_cast<const char*>(p), 4) == tag; }

constexpr uint16_t kFormatPcm = 1;
constexpr uint16_t kFormatExtensible = 0xFFFE;

// Parses RIFF/WAVE bytes; on failure returns false with `error` set.
bool ParseWav(const std::vector<uint8_t>& bytes, std::vector<int16_t>& samples, int& channels, int& frequency,
              std::string& error) {
    if (bytes.size() < 12 || !Tag(bytes.data(), "RIFF") || !Tag(bytes.data() + 8, "WAVE")) {
        error = "not a RIFF/WAVE file";
        return false;
    }
    bool bFormat = false;
    size_t at = 12;
    while (at + 8 <= bytes.size()) {
        const uint8_t* chunk = bytes.data() + at;
        const size_t size = U32(chunk + 4);
        const size_t body = at + 8;
        const size_t available = std::min(size, bytes.size() - body);
        if (Tag(chunk, "fmt ")) {
            if (available < 16) {
                error = "short format chunk";
                return false;
            }
            const uint8_t* f = bytes.data() + body;
            uint16_t format = U16(f);
            if (format == kFormatExtensible && available >= 26) format = U16(f + 24);  // the sub-format's first field
            channels = U16(f + 2);
            frequency = static_cast<int>(U32(f + 4));
            const uint16_t bits = U16(f + 14);
            if (format != kFormatPcm || bits != 16) {
                error = "not 16-bit PCM";
                return false;
            }
            if (channels < 1 || channels > 2 || frequency <= 0) {
                error = "unsupported channel count or rate";
                return false;
            }
            bFormat = true;
        } else if (Tag(chunk, "data")) {
            if (!bFormat) {
                error = "data before format";
                return false;
            }
            const size_t frameBytes = 2 * static_cast<size_t>(channels);
            const size_t count = available / frameBytes * channels;
            samples.resize(count);
            const uint8_t* d = bytes.data() + body;
            for (size_t i = 0; i < count; ++i) samples[i] = static_cast<int16_t>(U16(d + 2 * i));
            return true;
        }
        at = body + size + (size & 1);  // chunks are padded to an even size
    }
    error = bFormat ? "no data chunk" : "no format chunk";
    return false;
}

}  // namespace

AudioClip::AudioClip(std::string name, std::vector<int16_t> samples, int channels, int frequency)
    : name_(std::move(name)), samples_(std::move(samples)), channels_(channels), frequency_(frequency) {}

std::shared_ptr<AudioClip> AudioClip::LoadWav(const std::string& path) {
    std::ifstream file(path, std::ios::binary);
    if (!file) {
        Log::Error("AudioClip: can't open '" + path + "'");
        return nullptr;
    }
    const std::vector<uint8_t> bytes((std::istreambuf_iterator<char>(file)), std::istreambuf_iterator<char>());
    std::vector<int16_t> samples;
    int channels = 0;
    int frequency = 0;
    std::string error;
    if (!ParseWav(bytes, samples, channels, frequency, error)) {
        Log::Error("AudioClip: can't read '" + path + "': " + error);
        return nullptr;
    }
    return std::make_shared<AudioClip>(std::filesystem::path(path).stem().string(), std::move(samples), channels,
                                       frequency);
}

}  // namespace engine
