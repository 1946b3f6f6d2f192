#include "WavFile.h"

#include <algorithm>
#include <cmath>
#include <cstdint>
#include <cstdio>
#include <vector>

namespace soundgen {

namespace {

void PutU32(std::vector<uint8_t>& out, uint32_t v) {
    for (int i = 0; i < 4; ++i) out.push_back(uint8_t(v >> (8 * i)));
}
void PutU16(std::vector<uint8_t>& out, uint16_t v) {
    out.push_back(uint8_t(v));
    out.push_back(uint8_t(v >> 8));
}
void PutTag(std::vector<uint8_t>& out, const char* tag) { out.insert(out.end(), tag, tag + 4); }

}  // namespace

bool WriteWav(const std::string& path, const Signal& signal) {
    const auto frames = uint32_t(signal.Size());
    const uint32_t dataBytes = frames * 2;
    std::vector<uint8_t> bytes;
    bytes.reserve(44 + dataBytes);
    PutTag(bytes, "RIFF");
    PutU32(bytes, 36 + dataBytes);
    PutTag(bytes, "WAVE");
    PutTag(bytes, "fmt ");
    PutU32(bytes, 16);                 // fmt chunk size
    PutU16(bytes, 1);                  // PCM
    PutU16(bytes, 1);                  // mono
    PutU32(bytes, kSampleRate);
    PutU32(bytes, kSampleRate * 2);    // bytes per second
    PutU16(bytes, 2);                  // bytes per frame
    PutU16(bytes, 16);                 // bits per sample
    PutTag(bytes, "data");
    PutU32(bytes, dataBytes);
    for (float v : signal.Samples()) {
        const auto s = int16_t(std::lround(std::clamp(v, -1.0f, 1.0f) * 32767.0f));
        PutU16(bytes, uint16_t(s));
    }

    // Write beside the target and rename, so an interrupted build never leaves a
    // truncated clip that looks up to date.
    const std::string temp = path + ".part";
    // Plain stdio: the browser's build of this tool (web/) has no file streams.
    std::FILE* file = std::fopen(temp.c_str(), "wb");
    if (!file) return false;
    const bool written = std::fwrite(bytes.data(), 1, bytes.size(), file) == bytes.size();
    if (std::fclose(file) != 0 || !written) return false;
    return std::rename(temp.c_str(), path.c_str()) == 0;
}

}  // namespace soundgen
