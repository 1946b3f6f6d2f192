#include "engine/assets/PngReader.h"

#include <algorithm>
#include <memory>

#include <stb_image.h>

namespace engine {
namespace {

constexpr size_t kSignature = 8;

uint32_t U32(const uint8_t* p) {
    return static_cast<uint32_t>(p[0]) << 24 | static_cast<uint32_t>(p[1]) << 16 | static_cast<uint32_t>(p[2]) << 8 | p[3];
}

// The file without its empty image-data chunks, or empty when it has none. They carry
// nothing, and stb_image copies them from a null buffer (undefined behaviour that the
// sanitizer build stops on), so a legal file must not reach it with one.
std::vector<uint8_t> WithoutEmptyDataChunks(std::span<const uint8_t> bytes) {
    std::vector<uint8_t> kept;
    size_t at = kSignature, copied = 0;
    while (at + 12 <= bytes.size()) {
        const uint32_t length = U32(&bytes[at]);
        if (length > bytes.size() - at - 12) break;  // cut short: the decoder says so
        const size_t next = at + 12 + length;
        if (length == 0 && std::equal(&bytes[at + 4], &bytes[at + 8], "IDAT")) {
            kept.insert(kept.end(), bytes.begin() + static_cast<std::ptrdiff_t>(copied),
                        bytes.begin() + static_cast<std::ptrdiff_t>(at));
            copied = next;
        }
        at = next;
    }
    if (copied > 0) kept.insert(kept.end(), bytes.begin() + static_cast<std::ptrdiff_t>(copied), bytes.end());
    return kept;
}

}  // namespace

bool PngReader::Read(std::span<const uint8_t> bytes, Image& image, std::string& reason) {
    if (bytes.size() > static_cast<size_t>(INT32_MAX)) {
        reason = "too large";
        return false;
    }
    const std::vector<uint8_t> cleaned = WithoutEmptyDataChunks(bytes);
    if (!cleaned.empty()) bytes = cleaned;
    const int length = static_cast<int>(bytes.size());
    int w = 0, h = 0, channels = 0;
    if (!stbi_info_from_memory(bytes.data(), length, &w, &h, &channels)) {
        reason = std::string("not a PNG (") + stbi_failure_reason() + ")";
        return false;
    }
    if (w < 1 || h < 1 || w > kMaxSide || h > kMaxSide || static_cast<long long>(w) * h > kMaxPixels) {
        reason = std::to_string(w) + " x " + std::to_string(h) + " pixels, larger than a picture may be";
        return false;
    }
    std::unique_ptr<stbi_uc, decltype(&stbi_image_free)> pixels(
        stbi_load_from_memory(bytes.data(), length, &w, &h, &channels, 4), stbi_image_free);
    if (!pixels) {
        reason = std::string("can't be decoded (") + stbi_failure_reason() + ")";
        return false;
    }
    image.width = w;
    image.height = h;
    image.rgba.assign(pixels.get(), pixels.get() + static_cast<size_t>(w) * h * 4);
    return true;
}

}  // namespace engine
