/*
 * Turns the bytes of a WAV file into 16-bit samples by walking its RIFF chunks. The format chunk
 * must come before the data chunk, because it sets the channel count by which the data is divided
 * into frames; chunks of other kinds are skipped. The first data chunk after a format ends the
 * walk with success, so whatever follows it goes unread.
 */
#include "engine/assets/WavReader.h"

#include <bit>
#include <cstring>
#include <string_view>

namespace engine {
namespace {

uint16_t U16(const uint8_t* p) { return static_cast<uint16_t>(p[0] | (p[1] << 8)); }
// Little-endian: 44 AC 00 00 is 44100. The cast keeps a high half of 0x8000 or more from
// overflowing an int when shifted.
uint32_t U32(const uint8_t* p) { return U16(p) | (static_cast<uint32_t>(U16(p + 2)) << 16); }
bool Tag(const uint8_t* p, std::string_view tag) { return std::string_view(reinterpret_cast<const char*>(p), 4) == tag; }

constexpr uint16_t kFormatPcm = 1;
constexpr uint16_t kFormatExtensible = 0xFFFE;

}  // namespace

bool WavReader::Read(std::span<const uint8_t> bytes, Sound& sound, std::string& reason) {
    if (bytes.size() < 12 || !Tag(bytes.data(), "RIFF") || !Tag(bytes.data() + 8, "WAVE")) {
        reason = "not a RIFF/WAVE file";
        return false;
    }
    bool bFormat = false;
    size_t at = 12;
    while (at + 8 <= bytes.size()) {
        const uint8_t* chunk = bytes.data() + at;
        const size_t size = U32(chunk + 4);
        const size_t body = at + 8;
        // The loop condition keeps `body` within the file, so the subtraction can't wrap. Past
        // this test the chunk's whole body can be read.
        if (size > bytes.size() - body) {
            reason = "chunk '" + std::string(reinterpret_cast<const char*>(chunk), 4) + "' claims " +
                     std::to_string(size) + " bytes, the file has " + std::to_string(bytes.size() - body) + " left";
            return false;
        }
        const uint8_t* f = bytes.data() + body;
        if (Tag(chunk, "fmt ")) {
            if (size < 16) {
                reason = "short format chunk";
                return false;
            }
            uint16_t format = U16(f);
            // An extensible chunk of under 26 bytes keeps 0xFFFE as its format and is refused
            // below as not PCM.
            if (format == kFormatExtensible && size >= 26) format = U16(f + 24);  // the sub-format's first field
            const uint16_t channels = U16(f + 2);
            const uint32_t frequency = U32(f + 4);
            const uint16_t bits = U16(f + 14);
            if (format != kFormatPcm || bits != 16) {
                reason = "not 16-bit PCM";
                return false;
            }
            if (channels < 1 || channels > 2) {
                reason = std::to_string(channels) + " channels (1 or 2 can be played)";
                return false;
            }
            if (frequency < kMinFrequency || frequency > kMaxFrequency) {
                reason = "sample rate " + std::to_string(frequency) + " Hz (" + std::to_string(kMinFrequency) + " to " +
                         std::to_string(kMaxFrequency) + " can be played)";
                return false;
            }
            // These go straight into the caller's `sound`, so it can be partly filled even when
            // Read later returns false.
            sound.channels = channels;
            sound.frequency = static_cast<int>(frequency);
            bFormat = true;
        } else if (Tag(chunk, "data")) {
            if (!bFormat) {
                reason = "data before format";
                return false;
            }
            const size_t frameBytes = 2 * static_cast<size_t>(sound.channels);
            // Whole frames only: 10 bytes of stereo give 10 / 4 = 2 frames, so 4 samples, and the
            // last 2 bytes are dropped.
            const size_t count = size / frameBytes * static_cast<size_t>(sound.channels);
            sound.samples.resize(count);
            // The file's samples are little-endian, as the machine's mostly are: one copy.
            if constexpr (std::endian::native == std::endian::little) {
                if (count > 0) std::memcpy(sound.samples.data(), f, count * sizeof(int16_t));
            } else {
                for (size_t i = 0; i < count; ++i) sound.samples[i] = static_cast<int16_t>(U16(f + 2 * i));
            }
            return true;
        }
        // A 5-byte body moves on by 6. At the end of the file `at` may then lie one past it, which
        // the loop condition handles.
        at = body + size + (size & 1);  // chunks are padded to an even size
    }
    reason = bFormat ? "no data chunk" : "no format chunk";
    return false;
}

}  // namespace engine
