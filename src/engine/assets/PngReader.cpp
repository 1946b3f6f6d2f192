#include "engine/assets/PngReader.h"

#include <memory>

#include <stb_image.h>

namespace engine {

bool PngReader::Read(std::span<const uint8_t> bytes, Image& image, std::string& reason) {
    if (bytes.size() > static_cast<size_t>(INT32_MAX)) {
        reason = "too large";
        return false;
    }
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
